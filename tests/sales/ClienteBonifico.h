#pragma once
#include "platform/Connection.h"

// A firm that writes electronic invoices, a customer (Id 3) reached by its code "ABC1234" with terms
// "Bonifico 30/60" (Id 3), and an article "A1" (barcode 800123) of 2,50 + 22 %.
inline void archivioClienteBonifico(bv::Connection& c)
{
    c.execScript(
        "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567897', CodFisc = '01234567897',"
        " IdPaese = 'IT', Via = 'Via Roma', Numero = '1', Cap = '20100', Comune = 'Milano', Provincia = 'MI',"
        " RegimeFiscale = 'RF01';"
        "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza, PA_ModalitaPagamento_Codice)"
        " values (3, 'Bonifico 30/60', 2, 30, 60, 'MP05');"
        "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Cliente, Pagamento_ID, Codice, Iva, Via,"
        " Cap, Citta, Provincia, IdPaese) values (3, 'Bianchi S.r.l.', 'Bianchi S.r.l.', 'Bianchi S.r.l.', 3, 'ABC1234',"
        " '09876543217', 'Via Verdi', '00100', 'Roma', 'RM', 'IT');"
        "insert into Iva (Id, Descrizione, Iva) values (1, 'Iva 22', 22);"
        "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id) values"
        " (1, 'A1', 'Bullone', '800123', 10, 2.5, 22, 1);"
        "update opzioni set AliquotaIva = 22, Iva_Id = 1;");
}
