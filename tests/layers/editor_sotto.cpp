// Must not compile: the engine does not stand on its row editor.
#include "documents/forms/TfrmModificaRigheDocumento.h"
