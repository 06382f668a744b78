#pragma once

class TForm1;

// Gives the main window's buttons the forms of every subsystem built so far; a button whose form
// is not built yet stays disabled.
void collegaSottosistemi(TForm1& form);
