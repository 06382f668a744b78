#pragma once

class TForm1;

// The history tab's buttons: each document list on the typed period.
void collegaStorico(TForm1& form1);
