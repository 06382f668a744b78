// Report kinds 1 to 50.
#include "ReportKindsTable.h"

namespace tipi {

namespace {

using V = Verifica;
using N = Nomi;
using P = Parametro;

// The rows of a customer document with its header, customer, article and VAT (kinds 5 and 6).
#define BV_PREVENTIVO(extra)                                                                                  \
    "SELECT PreventiTestata.Numero, PreventiTestata.Data, Clienti.NominativoDocumenti AS Cliente, "           \
    "Clienti.Via AS CliVia, Clienti.Cap AS CliCap, Clienti.Citta AS CliCitta, Clienti.Provincia AS CliProvincia, " \
    "Clienti.Iva AS CliIva, Clienti.CodFiscale AS CliCodFiscale, " extra                                      \
    "ModPagamento.Descrizione AS ModPagamento, Bank.Banca, Bank.Iban, PreventiRighe.NumeroRiga, "             \
    "PreventiRighe.Codice, PreventiRighe.Descrizione, prezziar.Taglia, prezziar.Colore, PreventiRighe.Um, "   \
    "PreventiRighe.ValoreUnitario, PreventiRighe.Sconto, PreventiRighe.AliquotaIva, "                         \
    "Iva.Descrizione AS IVA_Descrizione, PreventiRighe.TotaleImponibile, PreventiRighe.ValoreTotale, "        \
    "PreventiTestata.TotImponibile, PreventiTestata.TotImposta, PreventiTestata.TotalePreventivo, "           \
    "PreventiTestata.Note AS TestataNote "                                                                    \
    "FROM PreventiRighe INNER JOIN PreventiTestata ON PreventiRighe.Prev_ID = PreventiTestata.Id "            \
    "LEFT JOIN prezziar ON PreventiRighe.Articolo_ID = prezziar.Id "                                          \
    "LEFT JOIN Clienti ON PreventiTestata.Cliente_ID = Clienti.Id "                                           \
    "LEFT JOIN Iva ON PreventiRighe.Iva_ID = Iva.ID "                                                         \
    "LEFT JOIN Bank ON PreventiTestata.Banca_ID = Bank.Id "                                                   \
    "LEFT JOIN ModPagamento ON PreventiTestata.ModPagamento_Id = ModPagamento.Id "                            \
    "WHERE PreventiTestata.ID = {id} Order by PreventiRighe.NumeroRiga"

// The instalments of a customer document (kinds 20 and 21).
#define BV_SCADENZIARIO(extra, where)                                                                         \
    "SELECT FatturaScadenze.DataScadenza, FatturaScadenze.Numero, fattura.Num AS NumeroFattura, "             \
    "fattura.Data AS DataFattura, Clienti.NominativoDocumenti AS Cliente, "                                   \
    "ClientiCategoria.Descrizione AS CategoriaClienti, ModPagamento.Descrizione AS ModPagamento, "            \
    "Bank.Banca, " extra "FatturaScadenze.Importo "                                                           \
    "FROM FatturaScadenze INNER JOIN fattura ON FatturaScadenze.Fattura_ID = fattura.ID "                     \
    "LEFT JOIN Clienti ON fattura.Cliente_ID = Clienti.Id "                                                   \
    "LEFT JOIN Bank ON FatturaScadenze.Banca_ID = Bank.Id "                                                   \
    "LEFT JOIN ModPagamento ON FatturaScadenze.ModPagamento_Id = ModPagamento.Id "                            \
    "LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID " where

// The instalments of a supplier document (kinds 42 and 43).
#define BV_SCADENZIARIO_FORNITORI(extra, where)                                                               \
    "SELECT FatturaScadenze.DataScadenza, FatturaScadenze.Numero, fattura.NumeroCarico, "                     \
    "fattura.Data AS DataFattura, Fornitor.Fornitore, FornitorCategoria.Descrizione AS CategoriaFornitori, "  \
    "ModPagamento.Descrizione AS ModPagamento, Bank.Banca, " extra "FatturaScadenze.Importo "                 \
    "FROM FatturaScadenze INNER JOIN fattura ON FatturaScadenze.Fattura_ID = fattura.ID "                     \
    "INNER JOIN Fornitor ON fattura.Fornitore_ID = Fornitor.Id "                                              \
    "LEFT JOIN Bank ON FatturaScadenze.Banca_ID = Bank.Id "                                                   \
    "LEFT JOIN ModPagamento ON FatturaScadenze.ModPagamento_Id = ModPagamento.Id "                            \
    "LEFT JOIN FornitorCategoria ON Fornitor.Categoria_ID = FornitorCategoria.ID " where

// A service ticket's card (kinds 27 and 46).
#define BV_SCHEDA_ASSISTENZA                                                                                  \
    "SELECT Assistenza.Id, Assistenza.DataConsegnaNegozio, Clienti.NominativoDocumenti AS Cliente, "          \
    "Clienti.Via AS CliVia, Clienti.Citta AS CliCitta, Clienti.Telefono AS CliTelefono, "                     \
    "Clienti.Cellulare AS CliCellulare, Assistenza.Articolo, Assistenza.Codice, Assistenza.Guasto, "          \
    "Assistenza.NoteTecniche, Assistenza_StatoServizio.Descrizione AS StatoServizio, Assistenza.Garanzia, "   \
    "Assistenza.ValoreUnitario, Assistenza.Sconto, Iva.Descrizione AS IVA_Descrizione, "                      \
    "Assistenza.TotaleRicambi, Assistenza.ValoreTotale, Assistenza.Note "                                     \
    "FROM Assistenza LEFT JOIN Clienti ON Assistenza.Cliente_ID = Clienti.Id "                                \
    "LEFT JOIN Iva ON Assistenza.Iva_ID = Iva.ID "                                                            \
    "LEFT JOIN Assistenza_StatoServizio ON Assistenza.Assistenza_StatoServizio_id = Assistenza_StatoServizio.Id " \
    " WHERE Assistenza.ID = {id}"

constexpr TipoReport kTipi[] = {
    {.codice = 1, .nome = "Clienti",
     .query = "SELECT Clienti.Codice, Clienti.NominativoDocumenti AS Cliente, Clienti.Via, Clienti.Numero, Clienti.Cap, "
              "Clienti.Citta, Clienti.Provincia, Clienti.Telefono, Clienti.Cellulare, Clienti.EMail, Clienti.Iva, "
              "Clienti.CodFiscale FROM Clienti "
              "WHERE (((Clienti.Annullato)=0)) order by Clienti.NominativoDocumenti",
     .filtro = true},
    {.codice = 2, .nome = "Articoli",
     .query = "SELECT prezziar.Codice, prezziar.Barre, prezziar.Descrizione, prezziar.Reparto, prezziar.Categoria, "
              "prezziar.Marca, prezziar.Taglia, prezziar.Colore, prezziar.Giacenza, prezziar.Prezzo, "
              "prezziar.PrezzoCompleto FROM prezziar "
              "WHERE (((prezziar.Annullato)=0)) order by prezziar.Reparto, prezziar.Descrizione",
     .filtro = true},
    {.codice = 3, .nome = "Fornitori",
     .query = "SELECT Fornitor.Codice, Fornitor.Fornitore, Fornitor.Via, Fornitor.Numero, Fornitor.Cap, Fornitor.Comune, "
              "Fornitor.Provincia, Fornitor.Telefono, Fornitor.Email, Fornitor.Iva, Fornitor.CodFiscale FROM Fornitor "
              "WHERE (((Fornitor.Annullato)=0)) order by Fornitor.Fornitore",
     .filtro = true},
    {.codice = 4, .nome = "NoteCredito",
     .query = "SELECT fattura.Num, fattura.Data AS FatturaData, Clienti.NominativoDocumenti AS Cliente, "
              "Clienti.Via AS CliVia, Clienti.Cap AS CliCap, Clienti.Citta AS CliCitta, Clienti.Provincia AS CliProvincia, "
              "Clienti.Iva AS CliIva, Clienti.CodFiscale AS CliCodFiscale, ModPagamento.Descrizione AS ModPagamento, "
              "Bank.Banca, Bank.Iban, Ddt.Numero AS DdtNumero, Ddt.Data AS DdtData, NotaCreditoRighe.NumeroRiga, "
              "NotaCreditoRighe.Codice, NotaCreditoRighe.Descrizione, prezziar.Taglia, prezziar.Colore, "
              "NotaCreditoRighe.Um, NotaCreditoRighe.ValoreUnitario, NotaCreditoRighe.Sconto, NotaCreditoRighe.AliquotaIva, "
              "Iva.Descrizione AS IVA_Descrizione, NotaCreditoRighe.TotaleImponibile, NotaCreditoRighe.ValoreTotale, "
              "fattura.TotImponibile, fattura.TotImposta, fattura.TotFattura, fattura.Note AS TestataNote "
              "FROM NotaCreditoRighe INNER JOIN fattura ON NotaCreditoRighe.NotaCredito_ID = fattura.ID "
              "LEFT JOIN Bank ON fattura.Banca_ID = Bank.Id "
              "LEFT JOIN Iva ON NotaCreditoRighe.Iva_ID = Iva.ID "
              "LEFT JOIN Ddt ON NotaCreditoRighe.DDT_ID = Ddt.Id "
              "LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = ModPagamento.Id "
              "LEFT JOIN Clienti ON fattura.Cliente_ID = Clienti.Id "
              "LEFT JOIN prezziar ON NotaCreditoRighe.Articolo_ID = prezziar.Id"
              " WHERE fattura.ID = {id} Order by NotaCreditoRighe.NumeroRiga",
     .idDa = "TableNotaCredito", .verifica = V::IdNullo, .variante = Variante::RigaIvato,
     .sub1 = BV_SCADENZE_DOCUMENTO,
     .sub2 = "SELECT Iva.ID AS Iva_ID, Iva.Descrizione AS IVA_Descrizione, NotaCreditoRighe.AliquotaIva, "
             "NotaCreditoRighe.ValoreTotale, NotaCreditoRighe.Sconto, NotaCreditoRighe.ValoreUnitario, NotaCreditoRighe.Um, "
             "NotaCreditoRighe.IDX AS IdRiga, NotaCreditoRighe.TotaleImponibile"
             " FROM (NotaCreditoRighe LEFT JOIN Iva ON NotaCreditoRighe.Iva_ID = Iva.ID) "
             "INNER JOIN fattura ON NotaCreditoRighe.NotaCredito_ID = fattura.ID"
             " WHERE fattura.ID = {id}"},
    {.codice = 5, .nome = "Preventivi", .query = BV_PREVENTIVO(""), .idDa = "Table16", .verifica = V::IdNullo,
     .variante = Variante::Preventivo},
    {.codice = 6, .nome = "PreventiviMeta",
     .query = BV_PREVENTIVO("Clienti.Telefono AS CliTelefono, Clienti.Cellulare AS CliCellulare, "),
     .idDa = "Table16", .verifica = V::IdNullo},
    {.codice = 7, .nome = "Conti",
     .query = "SELECT TotaliCo.Numero, TotaliCo.Data, Clienti.NominativoDocumenti AS Cliente, Clienti.Via AS CliVia, "
              "Clienti.Cap AS CliCap, Clienti.Citta AS CliCitta, Clienti.Provincia AS CliProvincia, Conti.NumeroRiga, "
              "Conti.Codice, Conti.Descrizione, prezziar.Taglia, prezziar.Colore, Conti.Um, Conti.ValoreUnitario, "
              "Conti.Sconto, Conti.AliquotaIva, Iva.Descrizione AS IVA_Descrizione, Conti.TotaleImponibile, "
              "Conti.ValoreTotale, TotaliCo.TotImponibile, TotaliCo.TotImposta, TotaliCo.TotFattura, "
              "TotaliCo.Note AS TestataNote "
              "FROM Conti INNER JOIN TotaliCo ON Conti.Testata_ID = TotaliCo.Id "
              "LEFT JOIN Iva ON Conti.Iva_ID = Iva.ID "
              "LEFT JOIN Clienti ON TotaliCo.Cliente_Id = Clienti.Id "
              "LEFT JOIN prezziar ON Conti.Articolo_ID = prezziar.Id "
              "WHERE TotaliCo.ID = {id} order by Conti.NumeroRiga",
     .idDa = "Table15", .verifica = V::IdNullo, .variante = Variante::RigaIvato},
    {.codice = 8, .nome = "Fatture",
     .query =
         "SELECT fattdett.Codice, fattdett.TipoRiga, Iva.ID AS Iva_ID, Iva.Descrizione AS IVA_Descrizione, fattdett.Reparto, "
         "fattdett.AliquotaIva, fattdett.ValoreTotale, fattdett.Sconto, fattdett.ValoreUnitario, fattdett.Um, "
         "fattdett.Descrizione, fattura.Num, fattura.TotImposta, fattura.TotFattura, fattura.TotImponibile, Bank.Banca, "
         "Bank.Comune, Bank.Provincia, Bank.Cap, Bank.Via, Bank.Numero AS BancaNumero, fattura.Data AS FatturaData, "
         "fattdett.note AS RigheNote, fattura.Note AS TestataNote, ModPagamento.Descrizione AS ModPagamento, "
         "fattdett.note, fattura.ConaiAssolto, FatturaAspetto.Descrizione AS Aspetto, FatturaPorto.Descrizione AS Porto, "
         "Personale.Personale, Personale.Iva AS PersIva, Personale.CodFisc AS PersCodFisc, Personale.Tel  "
         " AS PerTels, Personale.Fax AS PersFax, Personale.Cell AS PersCell, Personale.Numero AS PersNum, "
         "Personale.Codice AS PersCodice, Comuni.Comune AS PersComune, Personale.Indirizzo AS PersIndirizzo, "
         "Comuni.Provincia AS PersProvincia, Vettore.Descrizione AS VettoreDesc, Clienti.NominativoDocumenti as Cliente, "
         "Clienti.Via AS CliVia, Clienti.Telefono AS CliTelefono, Clienti.Fax AS CliFax, Clienti.Citta AS CliCitta, "
         "Clienti.Iva AS CliIva, Clienti.Provincia AS CliProvincia, Clienti.Cap AS CliCap, "
         "Clienti.CodFiscale AS CliCodFiscale, Clienti.Numero AS CliNumero, Clienti.Codice AS CliCodice, "
         "Clienti.DestinazioneMerce AS CliDestMerce, Vettore.VettoreVisibile, Comuni.CAP AS PersCap, fattura.Colli, "
         "fattura.SerieFatturazione, prezziar.Taglia, prezziar.Colore, ClientiCategoria.Descrizione AS CliCategoria, "
         " prezziar.marca, prezziar.categoria, fattura.datatrasporto, Bank.Iban, fattura.ID AS IdeFattura, "
         "fattdett.IDX AS IdRiga, fattura.Causale,fattura.ImportoMarcaBollo, fattura.IdMarcaBollo, "
         "fattura.MarcaBolloVirtuale, prezziar.TipoColli, fattura.RitenutaAcconto, fattura.RitAccontoAziende, "
         "fattdett.DDT_ID, fattdett.Conto_ID, fattdett.Prev_ID, fattdett.NumeroRiga, "
         "fattdett.TotaleImponibile as Imponibile_Riga"
         " FROM ((Vettore RIGHT JOIN (((((((fattdett LEFT JOIN Iva ON fattdett.Iva_ID = Iva.ID) INNER JOIN ((fattura "
         "LEFT JOIN Bank ON fattura.Banca_ID = Bank.Id) LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = "
         "ModPagamento.id) ON fattdett.NumFatt = fattura.ID) LEFT JOIN Clienti ON fattura.Cliente_ID = Clienti.Id) "
         "LEFT JOIN FatturaAspetto ON fattura.Aspetto_ID = FatturaAspetto.id) LEFT JOIN FatturaPorto ON "
         "fattura.Porto_ID = FatturaPorto.id) LEFT JOIN Personale ON fattura.Personale_ID = Personale.Id) LEFT JOIN "
         "Comuni ON Personale.Comune_Id = Comuni.ID) ON Vettore.id = fattura.Vettore_ID) LEFT JOIN prezziar ON "
         "fattdett.Articolo_ID = prezziar.Id) LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID"
         " WHERE fattura.ID = {id} order by fattdett.NumeroRiga,fattdett.TipoRiga, fattdett.Descrizione",
     .idDa = "Table3", .verifica = V::IdNullo, .variante = Variante::RigaIvato,
     .sub1 = BV_SCADENZE_DOCUMENTO,
     .sub2 = "SELECT Iva.ID AS Iva_ID, Iva.Descrizione AS IVA_Descrizione, fattdett.AliquotaIva, fattdett.ValoreTotale, "
             "fattdett.Sconto, fattdett.ValoreUnitario, fattdett.Um, fattdett.IDX AS IdRiga, fattdett.TotaleImponibile"
             " FROM (fattdett LEFT JOIN Iva ON fattdett.Iva_ID = Iva.ID) INNER JOIN fattura ON fattdett.NumFatt = fattura.ID"
             " WHERE fattura.ID = {id} order by fattdett.NumeroRiga,fattdett.TipoRiga, fattdett.Descrizione"},
    {.codice = 9, .nome = "PrimaNota",
     .query = BV_PRIMA_NOTA " ORDER BY finanzia.Tipologia_ID,finanzia.Data, finanzia.Operazione", .filtro = true,
     .parametro = P::SaldoOpzione},
    {.codice = 10, .nome = "PrimaNotaClienti",
     .query = BV_PRIMA_NOTA " ORDER BY finanzia.Tipologia_ID,finanzia.Data, finanzia.Operazione", .filtro = true,
     .parametro = P::SaldoOpzione},
    {.codice = 11, .nome = "PrimaNotaFornitori",
     .query = BV_PRIMA_NOTA " ORDER BY finanzia.Tipologia_ID,finanzia.Data, finanzia.Operazione", .filtro = true,
     .parametro = P::SaldoOpzione},
    {.codice = 12, .nome = "DDTListaFornitori",
     .query = "SELECT DdtFornitori.Progressivo, DdtFornitori.DataRegistrazione, DdtFornitori.Numero, DdtFornitori.Data, "
              "Fornitor.Fornitore, DdtFornitori.Reso, DdtFornitori.Fatturato, DdtFornitori.Note "
              "FROM DdtFornitori INNER JOIN Fornitor ON DdtFornitori.Fornitore_ID = Fornitor.Id "
              "order by DdtFornitori.Data, Fornitor.Fornitore",
     .filtro = true},
    {.codice = 13, .nome = "GraficoConti", .parametro = P::Grafico},
    {.codice = 14, .nome = "GraficoNoteCredito", .parametro = P::Grafico},
    {.codice = 15, .nome = "GraficoPreventivi", .parametro = P::Grafico},
    {.codice = 16, .nome = "Ordini",
     .query = "SELECT OrdiniTestata.Numero, OrdiniTestata.Data, Fornitor.Fornitore, Fornitor.Via AS ForVia, "
              "Fornitor.Cap AS ForCap, Fornitor.Comune AS ForComune, Fornitor.Provincia AS ForProvincia, "
              "OrdiniRighe.Codice, OrdiniRighe.Descrizione, prezziar.Barre, OrdiniRighe.Um, OrdiniRighe.ValoreUnitario, "
              "OrdiniRighe.Sconto, OrdiniRighe.AliquotaIva, Iva.Descrizione AS IVA_Descrizione, "
              "OrdiniRighe.TotaleImponibile, OrdiniRighe.ValoreTotale, OrdiniTestata.TotImponibile, "
              "OrdiniTestata.TotImposta, OrdiniTestata.TotaleOrdine, OrdiniTestata.Note AS TestataNote "
              "FROM OrdiniRighe INNER JOIN OrdiniTestata ON OrdiniRighe.Ordine_ID = OrdiniTestata.Id "
              "LEFT JOIN Fornitor ON OrdiniTestata.Fornitore_ID = Fornitor.Id "
              "LEFT JOIN prezziar ON OrdiniRighe.Articolo_ID = prezziar.Id "
              "LEFT JOIN Iva ON OrdiniRighe.Iva_ID = Iva.ID "
              "Where OrdiniTestata.Id ={id} ORDER BY OrdiniRighe.Descrizione",
     .idDa = "TableOrdiniTestata", .variante = Variante::PrezzoOrdini},
    {.codice = 17, .nome = "OrdiniLista",
     .query = "SELECT OrdiniTestata.Data, OrdiniTestata.Numero, Fornitor.Fornitore, "
              "FornitorCategoria.Descrizione AS CategoriaFornitori, OrdiniTestata.TotImponibile, OrdiniTestata.TotImposta, "
              "OrdiniTestata.TotaleOrdine, OrdiniTestata.Fatturato, OrdiniTestata.Note "
              "FROM OrdiniTestata INNER JOIN Fornitor ON OrdiniTestata.Fornitore_ID = Fornitor.Id "
              "LEFT JOIN FornitorCategoria ON Fornitor.Categoria_ID = FornitorCategoria.ID "
              "ORDER BY OrdiniTestata.Data",
     .filtro = true},
    {.codice = 18, .nome = "GraficoDdt", .parametro = P::Grafico},
    {.codice = 19, .nome = "DDT",
     .query = "SELECT Ddt.Numero, Ddt.Data, Ddt.Ora, Clienti.NominativoDocumenti AS Cliente, Clienti.Via AS CliVia, "
              "Clienti.Cap AS CliCap, Clienti.Citta AS CliCitta, Clienti.Provincia AS CliProvincia, "
              "Ddt.DestinazioneMerce, Personale.Personale, Comuni.Comune AS PersComune, Vettore.Descrizione AS VettoreDesc, "
              "Ddt.Natura, Ddt.Qualita, Ddt.Quantita, DDTRighe.NumeroRiga, DDTRighe.Codice, DDTRighe.Descrizione, "
              "prezziar.Taglia, prezziar.Colore, DDTRighe.Um, DDTRighe.ValoreUnitario, DDTRighe.Sconto, "
              "DDTRighe.ValoreTotale, Ddt.TotImponibile, Ddt.TotImposta, Ddt.TotDDT, Ddt.Note AS TestataNote "
              "FROM Ddt LEFT JOIN Clienti ON Ddt.Cliente_ID = Clienti.Id "
              "LEFT JOIN Personale ON Ddt.Personale_ID = Personale.Id "
              "LEFT JOIN Comuni ON Personale.Comune_Id = Comuni.ID "
              "LEFT JOIN Vettore ON Ddt.Vettore_ID = Vettore.Id "
              "INNER JOIN DDTRighe ON DDTRighe.DDT_ID = Ddt.Id "
              "LEFT JOIN prezziar ON DDTRighe.Articolo_ID = prezziar.Id"
              " WHERE DDT.ID = {id} Order by DDTRighe.NumeroRiga",
     .idDa = "Table13", .verifica = V::Vuota},
    {.codice = 20, .nome = "Scadenziario",
     .query = BV_SCADENZIARIO("", "WHERE FatturaScadenze.DataPagamento Is Null AND FatturaScadenze.Tipo <> 'C' AND "
                                  "FatturaScadenze.Tipo <> 'B' ORDER BY FatturaScadenze.DataScadenza"),
     .filtro = true},
    {.codice = 21, .nome = "Pagamenti",
     .query = BV_SCADENZIARIO("FatturaScadenze.DataPagamento, FatturaScadenze.Dettagli, ",
                              "WHERE FatturaScadenze.DataPagamento Is Not Null AND FatturaScadenze.Tipo <> 'C' AND "
                              "FatturaScadenze.Tipo <> 'B' ORDER BY FatturaScadenze.DataScadenza"),
     .filtro = true},
    {.codice = 22, .nome = "AssistenzaRicambi",
     .query = "SELECT Assistenza.Id AS Scheda, Assistenza.DataConsegnaNegozio, Assistenza.DataConsegnaCliente, "
              "Clienti.NominativoDocumenti AS Cliente, ClientiCategoria.Descrizione AS CategoriaClienti, "
              "Assistenza.Articolo, Assistenza_StatoServizio.Descrizione AS StatoServizio, Assistenza_Ricambi.Codice, "
              "Assistenza_Ricambi.Descrizione, Assistenza_Ricambi.Um, Assistenza_Ricambi.ValoreUnitario, "
              "Assistenza_Ricambi.ValoreTotale, Iva.Descrizione AS IVA_Descrizione "
              "FROM Assistenza_Ricambi INNER JOIN Assistenza ON Assistenza_Ricambi.Assistenza_ID = Assistenza.Id "
              "LEFT JOIN Clienti ON Assistenza.Cliente_ID = Clienti.Id "
              "LEFT JOIN Iva ON Assistenza.Iva_ID = Iva.ID "
              "LEFT JOIN Assistenza_StatoServizio ON Assistenza.Assistenza_StatoServizio_id = Assistenza_StatoServizio.Id "
              "LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID "
              "ORDER BY Assistenza.DataConsegnaCliente, Assistenza.Id",
     .filtro = true},
    {.codice = 23, .nome = "GraficoCarico", .parametro = P::Grafico},
    {.codice = 24, .nome = "GraficoScarico", .parametro = P::Grafico},
    {.codice = 25, .nome = "Personale",
     .query = "SELECT Personale.Codice, Personale.Personale, Personale.Indirizzo, Personale.Numero, Comuni.Cap, "
              "Comuni.Comune, Comuni.Provincia, Personale.Tel, Personale.Cell, Personale.Email, Personale.CodFisc, "
              "CategoriePersonale.Descrizione AS Categoria, Personale.DataAssunzione "
              "FROM Personale LEFT JOIN Comuni ON Personale.Comune_Id = Comuni.ID "
              "LEFT JOIN CategoriePersonale ON Personale.CategoriaPersonale_ID = CategoriePersonale.Id "
              "WHERE (((Personale.Annullato)=False))",
     .filtro = true, .nomi = N::SoloLandscape},
    {.codice = 26, .nome = "EtichettePiccole",
     .query = "SELECT TempoEtichetteStatiche.Codice, TempoEtichetteStatiche.Barre, TempoEtichetteStatiche.Descrizione, "
              "TempoEtichetteStatiche.Prezzo, TempoEtichetteStatiche.Um, prezziar.Taglia, prezziar.Colore "
              "FROM TempoEtichetteStatiche INNER JOIN prezziar ON TempoEtichetteStatiche.Articolo_ID = prezziar.Id "
              "WHERE NomeComputer ='{pc}'",
     .nomi = N::Etichetta, .variante = Variante::EtichettePiccole},
    {.codice = 27, .nome = "AssistenzaRichiestaRiparazione", .query = BV_SCHEDA_ASSISTENZA,
     .idDa = "TableAssistenzaDaConsegnare"},
    {.codice = 28, .nome = "ChiusuraIvaMensile",
     .query = "SELECT ContabilitaChiusuraIvaMensile.Anno, ContabilitaChiusuraIvaMensile.Mese, "
              "ContabilitaChiusuraIvaMensile.DescrizioneMese, Iva.Descrizione AS IVA_Descrizione, "
              "ContabilitaChiusuraIvaMensileRighe.Carico, ContabilitaChiusuraIvaMensileRighe.Corrispettivi, "
              "ContabilitaChiusuraIvaMensileRighe.TotaleImponibile, ContabilitaChiusuraIvaMensileRighe.TotaleIva "
              "FROM ContabilitaChiusuraIvaMensileRighe INNER JOIN ContabilitaChiusuraIvaMensile ON "
              "ContabilitaChiusuraIvaMensileRighe.ContabilitaChiusuraIvaMensile_ID = ContabilitaChiusuraIvaMensile.Id "
              "INNER JOIN Iva ON ContabilitaChiusuraIvaMensileRighe.Iva_ID = Iva.ID "
              "ORDER BY ContabilitaChiusuraIvaMensileRighe.Carico, ContabilitaChiusuraIvaMensileRighe.Corrispettivi",
     .filtro = true},
    {.codice = 29, .nome = "ContabilitaSituazioneConto",
     .query = "SELECT ContabilitaClassi.Descrizione AS Classe, ContabilitaRaggruppamenti.Descrizione AS Raggruppamento, "
              "ContabilitaConti.Descrizione AS Conto, TempContabilitaConto.DescrizioneTipologia, "
              "TempContabilitaConto.DataDocumento, TempContabilitaConto.NumeroDocumento, "
              "TempContabilitaConto.SerieFatturazione, TempContabilitaConto.Descrizione, "
              "TempContabilitaConto.TotaleImponibile "
              "FROM TempContabilitaConto LEFT JOIN ContabilitaConti ON TempContabilitaConto.ContabilitaConti_ID = ContabilitaConti.Id "
              "LEFT JOIN ContabilitaRaggruppamenti ON ContabilitaConti.Raggruppamento_ID = ContabilitaRaggruppamenti.Id "
              "LEFT JOIN ContabilitaClassi ON ContabilitaRaggruppamenti.Classe_ID = ContabilitaClassi.Id"
              " where TempContabilitaConto.NomeComputer = '{pc}' order by "
              "TempContabilitaConto.DescrizioneTipologia,TempContabilitaConto.NumeroDocumento"},
    {.codice = 30, .nome = "FattureLista",
     .query = "SELECT fattura.Data AS DataFattura, fattura.Num AS Numero, fattura.SerieFatturazione, fattura.Cliente, "
              "ClientiCategoria.Descrizione as CategoriaClienti, ModPagamento.Descrizione AS ModoPagamento, "
              "fattura.TotImposta, fattura.TotFattura, fattura.TotImponibile, fattura.Note, Bank.Banca, Bank.Iban, "
              "fattura.Depositata, fattura.ImportoMarcaBollo, fattura.IdMarcaBollo, fattura.MarcaBolloVirtuale, "
              "fattura.ScissionePagamenti, fattura.RitenutaAcconto, fattura.RitAccontoAziende"
              " FROM (((fattura LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = ModPagamento.id) LEFT JOIN Bank ON "
              "fattura.Banca_ID = Bank.Id) LEFT JOIN Clienti ON fattura.Cliente_ID = Clienti.Id) LEFT JOIN "
              "ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID"
              " WHERE (((fattura.Carico)=False) AND ((fattura.FattNota)=False)) ORDER BY fattura.Data, fattura.Num",
     .filtro = true},
    {.codice = 31, .nome = "CaricoLista",
     .query = "SELECT fattura.Data, fattura.NumeroCarico, fattura.ProgressivoCarico, fattura.DataRegistrazione, "
              "Fornitor.Fornitore, FornitorCategoria.Descrizione AS CategoriaFornitori, "
              "ModPagamento.Descrizione AS ModPagamento, Bank.Banca, fattura.TotImponibile, fattura.TotImposta, "
              "fattura.TotFattura "
              "FROM fattura LEFT JOIN Bank ON fattura.Banca_ID = Bank.Id "
              "LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = ModPagamento.Id "
              "LEFT JOIN Fornitor ON fattura.Fornitore_ID = Fornitor.Id "
              "LEFT JOIN FornitorCategoria ON Fornitor.Categoria_ID = FornitorCategoria.ID "
              "WHERE fattura.Carico=True and fattura.FattNota=false ORDER BY fattura.Data, fattura.NumeroCarico",
     .filtro = true},
    {.codice = 32, .nome = "ContiLista",
     .query = "SELECT TotaliCo.Data, TotaliCo.Numero, Clienti.NominativoDocumenti AS Cliente, "
              "ClientiCategoria.Descrizione AS CategoriaClienti, TotaliCo.TotImponibile, TotaliCo.TotImposta, "
              "TotaliCo.TotFattura, TotaliCo.Fatturato, TotaliCo.Pagato "
              "FROM TotaliCo LEFT JOIN Clienti ON TotaliCo.Cliente_Id = Clienti.Id "
              "LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID "
              "order by TotaliCo.Data, TotaliCo.Numero",
     .filtro = true},
    {.codice = 33, .nome = "NoteCreditoLista",
     .query = "SELECT fattura.Data, fattura.Num AS Numero, fattura.SerieFatturazione, Clienti.NominativoDocumenti AS Cliente, "
              "ClientiCategoria.Descrizione AS CategoriaClienti, ModPagamento.Descrizione AS ModPagamento, Bank.Banca, "
              "fattura.TotImponibile, fattura.TotImposta, fattura.TotFattura "
              "FROM fattura LEFT JOIN Bank ON fattura.Banca_ID = Bank.Id "
              "LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = ModPagamento.Id "
              "LEFT JOIN Clienti ON fattura.Cliente_ID = Clienti.Id "
              "LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID "
              "WHERE (((fattura.Carico)=False) AND ((fattura.FattNota)=True)) ORDER BY fattura.Data, fattura.Num",
     .filtro = true},
    {.codice = 34, .nome = "DDTLista",
     .query = "SELECT Ddt.Data, Ddt.Numero, Clienti.NominativoDocumenti AS Cliente, Ddt.DestinazioneMerce, "
              "Ddt.TotImponibile, Ddt.TotImposta, Ddt.TotDDT, Ddt.Fatturato "
              "FROM Ddt LEFT JOIN Clienti ON Ddt.Cliente_ID = Clienti.Id",
     .filtro = true},
    {.codice = 35, .nome = "PreventiviLista",
     .query = "SELECT PreventiTestata.Data, PreventiTestata.Numero, PreventiTestata.Cliente, "
              "ModPagamento.Descrizione AS ModPagamento, Bank.Banca, PreventiTestata.TotImponibile, "
              "PreventiTestata.TotImposta, PreventiTestata.TotalePreventivo, PreventiTestata.Fatturato "
              "FROM PreventiTestata LEFT JOIN Bank ON PreventiTestata.Banca_ID = Bank.Id "
              "LEFT JOIN ModPagamento ON PreventiTestata.ModPagamento_Id = ModPagamento.Id "
              "ORDER BY PreventiTestata.Data, PreventiTestata.Numero",
     .filtro = true},
    {.codice = 36, .nome = "Scarico", .costruisci = scaricoGiorno},
    {.codice = 37, .nome = "ScaricoLista",
     .query = "SELECT DateValue(Movimenti.Data) AS Data, time(Movimenti.Data) AS Ora, Movimenti.Codice, "
              "Movimenti.Descrizione, prezziar.Fornitore, Personale.Personale, Clienti.NominativoDocumenti AS Cliente, "
              "ClientiCategoria.Descrizione AS CategoriaClienti, Movimenti.Um, Movimenti.PrezzoCompleto "
              "FROM Movimenti LEFT JOIN prezziar ON Movimenti.Articolo_Id = prezziar.Id "
              "LEFT JOIN Personale ON Movimenti.Personale_ID = Personale.Id "
              "LEFT JOIN Clienti ON Movimenti.Cliente_ID = Clienti.Id "
              "LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID"
              " WHERE (((Movimenti.Scarico)=True))"
              " ORDER BY Movimenti.Data, prezziar.Fornitore,prezziar.Descrizione",
     .filtro = true},
    {.codice = 38, .nome = "EtichetteClienti",
     .query = "SELECT Clienti.NominativoDocumenti AS Descrizione, Clienti.Via, Clienti.Numero, Clienti.Cap, Clienti.Citta, "
              "Clienti.Provincia FROM Clienti WHERE (((Clienti.Annullato)=0))",
     .filtro = true, .nomi = N::Etichetta},
    {.codice = 39, .nome = "ScontriniLista",
     .query = "SELECT RegCassaTestata.Data, RegCassaTestata.Numero, Clienti.NominativoDocumenti AS Cliente, "
              "ModPagamento.Descrizione AS ModPagamento, RegCassaTestata.TotImponibile, RegCassaTestata.TotImposta, "
              "RegCassaTestata.TotFattura, RegCassaTestata.Fiscale, RegCassaTestata.Fatturato "
              "FROM RegCassaTestata LEFT JOIN ModPagamento ON RegCassaTestata.Pagamento_ID = ModPagamento.Id "
              "LEFT JOIN Clienti ON RegCassaTestata.Cliente_ID = Clienti.Id "
              "order by RegCassaTestata.Data, RegCassaTestata.Numero",
     .filtro = true},
    {.codice = 40, .nome = "GraficoScontrini", .parametro = P::Grafico},
    {.codice = 41, .nome = "EtichetteAzienda",
     .query = "SELECT ditta.RagSoc AS Descrizione, ditta.Via, ditta.Numero, ditta.Cap, ditta.Comune, ditta.Provincia "
              "FROM ditta limit 1",
     .nomi = N::Etichetta},
    {.codice = 42, .nome = "ScadenziarioFornitori",
     .query = BV_SCADENZIARIO_FORNITORI("", "WHERE FatturaScadenze.DataPagamento Is Null AND (FatturaScadenze.Tipo = 'C' "
                                            "or FatturaScadenze.Tipo = 'B') ORDER BY FatturaScadenze.DataScadenza"),
     .filtro = true},
    {.codice = 43, .nome = "PagamentiFornitori",
     .query = BV_SCADENZIARIO_FORNITORI("FatturaScadenze.DataPagamento, FatturaScadenze.Dettagli, ",
                                        "WHERE FatturaScadenze.DataPagamento Is Not Null AND (FatturaScadenze.Tipo = 'C' "
                                        "or FatturaScadenze.Tipo = 'B') ORDER BY FatturaScadenze.DataScadenza"),
     .filtro = true},
    {.codice = 44, .nome = "AssistenzaConsegnati",
     .query = "SELECT Assistenza.Id AS Scheda, Assistenza.DataConsegnaNegozio, Assistenza.DataConsegnaCliente, "
              "Clienti.NominativoDocumenti AS Cliente, ClientiCategoria.Descrizione AS CategoriaClienti, "
              "Assistenza.Articolo, Assistenza.Guasto, Assistenza_StatoServizio.Descrizione AS StatoServizio, "
              "Iva.Descrizione AS IVA_Descrizione, Assistenza.ValoreTotale "
              "FROM Assistenza LEFT JOIN Clienti ON Assistenza.Cliente_ID = Clienti.Id "
              "LEFT JOIN Iva ON Assistenza.Iva_ID = Iva.ID "
              "LEFT JOIN Assistenza_StatoServizio ON Assistenza.Assistenza_StatoServizio_id = Assistenza_StatoServizio.Id "
              "LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID "
              "WHERE Assistenza.DataConsegnaCliente Is Not Null ORDER BY Assistenza.DataConsegnaCliente",
     .filtro = true},
    {.codice = 45, .nome = "AssistenzaDaConsegnare",
     .query = "SELECT Assistenza.Id AS Scheda, Assistenza.DataConsegnaNegozio, Clienti.NominativoDocumenti AS Cliente, "
              "ClientiCategoria.Descrizione AS CategoriaClienti, Assistenza.Articolo, Assistenza.Guasto, "
              "Iva.Descrizione AS IVA_Descrizione, Assistenza.ValoreTotale "
              "FROM Assistenza LEFT JOIN Clienti ON Assistenza.Cliente_ID = Clienti.Id "
              "LEFT JOIN Iva ON Assistenza.Iva_ID = Iva.ID "
              "LEFT JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.ID "
              "WHERE Assistenza.DataConsegnaCliente Is Null ORDER BY Assistenza.DataConsegnaNegozio",
     .filtro = true},
    {.codice = 46, .nome = "AssistenzaDaConsegnareScheda", .query = BV_SCHEDA_ASSISTENZA,
     .idDa = "TableAssistenzaDaConsegnare"},
    {.codice = 47, .nome = "AssistenzaConsegnatiScheda",
     .query = "SELECT Assistenza.Id, Assistenza.DataConsegnaNegozio, Assistenza.DataConsegnaCliente, "
              "Clienti.NominativoDocumenti AS Cliente, Clienti.Via AS CliVia, Clienti.Citta AS CliCitta, "
              "Clienti.Telefono AS CliTelefono, Assistenza.Articolo, Assistenza.Codice, Assistenza.Guasto, "
              "Assistenza.NoteTecniche, Assistenza.Garanzia, Assistenza.ValoreUnitario, Assistenza.Sconto, "
              "Iva.Descrizione AS IVA_Descrizione, Assistenza.TotaleRicambi, Assistenza.ValoreTotale, Assistenza.Note "
              "FROM Assistenza LEFT JOIN Clienti ON Assistenza.Cliente_ID = Clienti.Id "
              "LEFT JOIN Iva ON Assistenza.Iva_ID = Iva.ID"
              " WHERE Assistenza.ID = {id}",
     .idDa = "TableAssistenzaConsegnato"},
    {.codice = 48, .nome = "EtichetteBarCodePiccole",
     .query = "SELECT tempoetichetteStatiche.Um, tempoetichetteStatiche.Descrizione, tempoetichetteStatiche.Prezzo, "
              "tempoetichetteStatiche.Barre, tempoetichetteStatiche.Codice, tempoetichetteStatiche.Immagine,"
              "prezziar.Taglia, prezziar.Colore,prezziar.marca, prezziar.categoria FROM tempoetichetteStatiche LEFT JOIN "
              "prezziar ON tempoetichetteStatiche.Articolo_ID = prezziar.Id WHERE NomeComputer ='{pc}'",
     .nomi = N::Etichetta, .variante = Variante::EtichettePiccole},
    {.codice = 49, .nome = "PrivacyClienti",
     .query = "SELECT Clienti.Codice, Clienti.NominativoDocumenti AS Cliente, Clienti.Via, Clienti.Numero, Clienti.Cap, "
              "Clienti.Citta, Clienti.Provincia, Clienti.CodFiscale, Clienti.Iva, Clienti.DataNascita, "
              "Clienti.LuogoNascita, Clienti.Telefono, Clienti.EMail, Clienti.PrivacyFirmata "
              "FROM Clienti WHERE Id = {id}",
     .idDa = "Table7"},
    {.codice = 50, .nome = "PrivacyFornitori",
     .query = "SELECT Fornitor.Codice, Fornitor.Fornitore, Fornitor.Via, Fornitor.Numero, Fornitor.Cap, Fornitor.Comune, "
              "Fornitor.Provincia, Fornitor.CodFiscale, Fornitor.Iva, Fornitor.Telefono, Fornitor.Email, "
              "Fornitor.PrivacyFirmata FROM Fornitor WHERE Id = {id}",
     .idDa = "Table9"},
};

#undef BV_PREVENTIVO
#undef BV_SCADENZIARIO
#undef BV_SCADENZIARIO_FORNITORI
#undef BV_SCHEDA_ASSISTENZA

}  // namespace

std::span<const TipoReport> tipiDa1a50()
{
    return kTipi;
}

}  // namespace tipi
