#pragma once
#include <QString>
#include <QVariant>

#include <span>

namespace bv {
class Connection;
class Dataset;
}

// The program's options: the columns of the one row of table opzioni, each with its kind. Readers
// take the value from the data module's TableOpzioni when they need it, so a change made in the
// options form counts at once; a null reads as false, 0 or "".
enum class TipoOpzione { SiNo, Intero, Numero, Testo, Chiave };

// clang-format off
#define BV_OPZIONI(X) \
    /* Generale */ \
    X(PasswordAmministratore, Testo) X(Spese_di_Trasporto, Numero) X(Spese_di_Incasso, Numero) \
    X(SpeseTrasporto_Percentuale, SiNo) X(SpeseTrasporto_Percentuale_Valore, Intero) X(TabIniziale, Intero) \
    X(AzioneImportazioneVCard, Intero) X(ModPagamento_Id, Chiave) X(Carico_ModPagamento_Id, Chiave) \
    X(AutoCodBarre, SiNo) X(CaricoFiltraFornitore, SiNo) X(PromemoriaScadenze, SiNo) \
    X(AggiornaPrezzi_FatturaAcquisto, SiNo) X(AggiornaDataInserimento_DocumentiAcquisto, SiNo) \
    X(Promozioni, SiNo) X(Listini, SiNo) X(GestioneTaglieColori, SiNo) X(IncrementaNumeroRigaArticoli, SiNo) \
    /* Contabilità */ \
    X(conto_ID_Predefinito_su_FattureAcquisto_Merce, Chiave) \
    X(conto_ID_Predefinito_su_FattureAcquisto_SpeseTrasporto, Chiave) \
    X(conto_ID_Predefinito_su_FattureAcquisto_SpeseIncasso, Chiave) \
    X(conto_ID_Predefinito_su_FattureVendita_Merce, Chiave) \
    X(conto_ID_Predefinito_su_FattureVendita_SpeseTrasporto, Chiave) \
    X(conto_ID_Predefinito_su_FattureVendita_SpeseIncasso, Chiave) \
    X(conto_ID_Predefinito_su_Corrispettivi, Chiave) \
    X(conto_ID_Predefinito_su_NoteCreditoVendita_Merce, Chiave) \
    X(conto_ID_Predefinito_su_NoteCreditoVendita_SpeseTrasporto, Chiave) \
    X(conto_ID_Predefinito_su_NoteCreditoVendita_SpeseIncasso, Chiave) \
    X(conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce, Chiave) \
    X(conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseTrasporto, Chiave) \
    X(conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso, Chiave) \
    X(Iva_Id, Chiave) X(AliquotaIva, Numero) X(SaldoInizialePrimaNota, Numero) \
    X(TipologiaContabilitaCorrispettivi_Id, Chiave) X(MarcaDaBolloDocumenti, SiNo) X(ImportoMarcaBollo, Numero) \
    X(LimiteMaxMarcaBollo, Numero) X(MarcaBolloVirtuale, SiNo) X(NumerazioneUnicaNoteCredito, SiNo) \
    X(DuplicaFatturazioneInPrimaNota, SiNo) X(RitenutaAcconto, SiNo) X(ChiusuraIvaMensile, SiNo) \
    X(Bank_ID, Chiave) X(VerificaCoerenza_FattureElett_PrimaEsportazione, SiNo) \
    /* Stampa */ \
    X(PrezzoPreventivo, SiNo) X(PrezzoOrdini, SiNo) X(DocumentiRigaIvato, SiNo) X(StampanteDefault, SiNo) \
    X(EtichettePiccole, SiNo) X(MeteorProgramma, Testo) X(MeteorFileTesto, Testo) X(TipoCodiceBarre, Intero) \
    /* Email */ \
    X(SmtpHost, Testo) X(SmtpPorta, Intero) X(SmtpMittenteEmail, Testo) X(SmtpUserName, Testo) \
    X(SmtpPassword, Testo) X(SmtpAutenticazioneServer, SiNo) X(SmtpCriptato, SiNo) X(SmtpCriptaggioTipo, Intero) \
    X(EmailTestoDefault, Testo) \
    /* Fattura Elettronica */ \
    X(AggiornaAutomaticamenteInformazioniDaXml, SiNo) X(InserisciDdt_Da_FattureElettroniche, SiNo) \
    X(AggiornaSoltanto_Articoli_Xml, SiNo) X(PercentualeRicarico_Articoli_Xml, Numero) \
    X(CartellaEsportazioneFattureElettroniche, Testo) X(NumeroTrasmissione_da_Opzioni, SiNo) \
    X(UltimoNumeroTrasmissione, Intero) \
    /* Regist. Cassa */ \
    X(RegistratoreCassa_ID, Chiave) X(LunghezzaDescrScontrino, Intero) X(StampaScontrinoCodice_Descrizione, SiNo) \
    X(numeroComRegCassa, Intero) X(StampaScontrinoReparto_DaIVA, SiNo) X(ScontrinoFiscale, SiNo) \
    X(Registratore_Cassa_IP, Testo) X(Registratore_Cassa_PortaRemota, Intero) X(Registratore_Cassa_PortaLocale, Intero) \
    /* E-Commerce */ \
    X(ftpHost, Testo) X(ftpPorta, Intero) X(ftpUsername, Testo) X(ftpPassword, Testo) X(ftpDirectory, Testo) \
    X(ftpFileUpload, Testo) X(ftpFileDownload, Testo) X(Ecommerce_Id, Chiave) \
    /* Altro */ \
    X(TipoEsportazione, Intero) X(EstensioneEsportazione, Testo) X(CartellaEsportazioneDocumenti, Testo) \
    X(Scarico_Cliente_id, Chiave) X(ImportaFatturaPrezzoDDT, SiNo) X(CodiciBarreInterni, SiNo) \
    X(LungCodBarreInterni, Intero) X(CodBarProdottiPostali, SiNo) X(LungCodBarrePostali, Intero) \
    X(TecDoc_AggiornaPrezziAcquisto, SiNo) X(TecDoc_AggiornaAumentaGiacenze, SiNo) \
    /* edited elsewhere or only read */ \
    X(ImportaStringa, Testo) X(ImportaCarattereDivisorio, Testo) X(CarattereTab, Testo) \
    X(ImportaFornitoreID, Chiave) X(ImportaSoloAggiornamento, SiNo) X(MeteorCarattereDivisorio, Testo) \
    X(imgBarreGrandeWidht, Intero) X(imgBarreGrandeHeight, Intero) X(imgBarrePiccolaWidht, Intero) \
    X(imgBarrePiccolaHeight, Intero) \
    /* where the article pictures are looked for ('' : at the path stored) */ \
    X(CartellaImmagini, Testo) \
    /* the index of public administrations' open data, for the office finder */ \
    X(IndirizzoIpaEnti, Testo) X(IndirizzoIpaUffici, Testo) \
    /* the information text on personal data that the privacy cards print */ \
    X(InformativaPrivacy, Testo)
// clang-format on

enum class Opzione {
#define BV_VOCE(nome, tipo) nome,
    BV_OPZIONI(BV_VOCE)
#undef BV_VOCE
};

// An option with its kind in the type, so reading it as another kind does not compile.
template <TipoOpzione T>
struct ChiaveOpzione {
    Opzione opzione;
};
using OpzSiNo = ChiaveOpzione<TipoOpzione::SiNo>;
using OpzIntero = ChiaveOpzione<TipoOpzione::Intero>;
using OpzNumero = ChiaveOpzione<TipoOpzione::Numero>;
using OpzTesto = ChiaveOpzione<TipoOpzione::Testo>;
using OpzChiave = ChiaveOpzione<TipoOpzione::Chiave>;

// opz::AutoCodBarre, opz::SmtpHost, ...: one constant per column.
namespace opz {
#define BV_VOCE(nome, tipo) inline constexpr ChiaveOpzione<TipoOpzione::tipo> nome{Opzione::nome};
BV_OPZIONI(BV_VOCE)
#undef BV_VOCE
}  // namespace opz

struct VoceOpzione {
    Opzione opzione;
    const char* colonna;
    TipoOpzione tipo;
};
// Every option, in the order of the table's columns.
std::span<const VoceOpzione> catalogoOpzioni();
QString colonnaOpzione(Opzione o);

// Readers. `opzioni` is a query over the options row; nullptr: the data module's TableOpzioni.
// No row (or no open query) reads as every option null. A key reads as 0 when null.
bool opzioneBool(OpzSiNo k, bv::Dataset* opzioni = nullptr);
int opzioneInt(OpzIntero k, bv::Dataset* opzioni = nullptr);
int opzioneInt(OpzChiave k, bv::Dataset* opzioni = nullptr);
double opzioneFloat(OpzNumero k, bv::Dataset* opzioni = nullptr);
QString opzioneText(OpzTesto k, bv::Dataset* opzioni = nullptr);
// The stored value as it is, null included, for what must tell "not set" from 0.
QVariant valoreOpzione(Opzione o, bv::Dataset* opzioni = nullptr);
// Read straight from the archive, for routines that work on a connection without the data module.
QVariant valoreOpzione(Opzione o, bv::Connection& c);
bool opzioneBool(OpzSiNo k, bv::Connection& c);

// Writers: the value is written into the row and posted. A null key clears the option.
// Throw bv::DbError when there is no options row or the archive refuses the row.
void impostaOpzione(OpzSiNo k, bool v, bv::Dataset* opzioni = nullptr);
void impostaOpzione(OpzIntero k, int v, bv::Dataset* opzioni = nullptr);
void impostaOpzione(OpzNumero k, double v, bv::Dataset* opzioni = nullptr);
void impostaOpzione(OpzTesto k, const QString& v, bv::Dataset* opzioni = nullptr);
void impostaOpzione(OpzChiave k, const QVariant& id, bv::Dataset* opzioni = nullptr);
