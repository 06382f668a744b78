#pragma once

class TForm1;

// The materials registry and prints, the article history, the profit and unsold analyses (print
// tab) and the stock per point of sale (online services).
void collegaMaterialiAnalisi(TForm1& form1);
// The article form's bill of materials: the materials picker, row dialog and detail (called by the above).
void collegaMaterialiArticolo();
