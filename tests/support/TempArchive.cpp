/*
 * Builds on the database that the TempDb constructor has already opened, in stages chosen by the
 * content: an empty file, the archive as createNew leaves it, or that archive stripped of its
 * starter rows. The first two leave the constructor early, so only FullSchema reaches the
 * deletions.
 */
#include "TempArchive.h"

#include "core/Archive.h"

TempArchive::TempArchive(Content content)
{
    if (content == Content::Empty) return;
    archive::createNew(conn());
    // From here on only FullSchema: the tables' sqlite_sequence entries go with their rows, so the
    // next automatic Id starts from 1 again instead of following the deleted ones.
    if (content == Content::Shipped) return;
    // Tests write the rates, terms, usage states and chart of accounts they reason about, under keys
    // of their choosing; no default account points into a chart that is gone.
    conn().execScript(QStringLiteral(
        "delete from Iva; delete from ModPagamento; delete from StatoUso;"
        " delete from ContabilitaConti; delete from ContabilitaRaggruppamenti; delete from ContabilitaClassi;"
        " delete from sqlite_sequence where name in ('Iva', 'ModPagamento', 'StatoUso', 'ContabilitaConti',"
        " 'ContabilitaRaggruppamenti', 'ContabilitaClassi');"
        " update opzioni set conto_ID_Predefinito_su_FattureAcquisto_Merce = null,"
        " conto_ID_Predefinito_su_FattureAcquisto_SpeseTrasporto = null, conto_ID_Predefinito_su_FattureAcquisto_SpeseIncasso = null,"
        " conto_ID_Predefinito_su_FattureVendita_Merce = null, conto_ID_Predefinito_su_FattureVendita_SpeseTrasporto = null,"
        " conto_ID_Predefinito_su_FattureVendita_SpeseIncasso = null, conto_ID_Predefinito_su_NoteCreditoVendita_Merce = null,"
        " conto_ID_Predefinito_su_NoteCreditoVendita_SpeseTrasporto = null,"
        " conto_ID_Predefinito_su_NoteCreditoVendita_SpeseIncasso = null, conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce = null,"
        " conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseTrasporto = null,"
        " conto_ID_Predefinito_su_NoteCreditoAcquisto_SpeseIncasso = null, conto_ID_Predefinito_su_Corrispettivi = null;"));
}
