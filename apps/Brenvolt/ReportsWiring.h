#pragma once

class TabStatistiche;
class TForm1;

// The print tab's direct requests and "Lifo", and the history tab's period the print requests
// read; the buttons that open other subsystems' print and analysis forms are connected with
// those forms.
void collegaTabStampe(TForm1& form);
// The statistics tab's handlers on the window's controls.
TabStatistiche* collegaTabStatistiche(TForm1& form);
