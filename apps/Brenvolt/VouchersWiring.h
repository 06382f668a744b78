#pragma once

class TForm1;

// The main window's "Buoni": the voucher list.
void collegaBuoni(TForm1& form1);
