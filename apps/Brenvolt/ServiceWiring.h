#pragma once

class TForm1;

// The service tickets: "Assitenza", its print menu and its history.
void collegaAssistenza(TForm1& form1);
