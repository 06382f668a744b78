#pragma once
#include <QDate>

class TForm1;

// The period of the main window's history tab (maskDa, maskA), refused with the tab's messages when
// a date is missing (incomplete or impossible counts as missing) or, where asked, when the two
// dates lie in different years. False when refused.
bool periodoStorico(const TForm1& form1, QDate& da, QDate& a, bool stessoAnno = false);
