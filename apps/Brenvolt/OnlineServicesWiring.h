#pragma once

class TForm1;

// The online services tab: the database utility, the synchronisers, the e-invoice and export
// programs, the FTP forms and the videos.
void collegaTabServiziOnline(TForm1& form);
