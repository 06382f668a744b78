#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

// "Ricambi x Assistenza": the current spare part of a ticket (TableAssistenza_Ricambi), a member of
// the document row-editor family on the kind ricambiAssistenza(): its recalculation, the unit
// price worked back from the total, the checks and the save with its stock move and the ticket's
// spare-part total are the family's.
class TfrmModificaAssistenza_Ricambi : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaAssistenza_Ricambi(QWidget* parent = nullptr);
};

extern TfrmModificaAssistenza_Ricambi* frmModificaAssistenza_Ricambi;
