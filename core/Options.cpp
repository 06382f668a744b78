/*
 * Reads and writes single options as columns of the one options row. Callers pass a typed key;
 * campo or scrivi turns it into a column name through the catalogue and works on the given
 * dataset, or on the data module's TableOpzioni when none is given. Reading without an open row
 * falls back to a default, while writing throws. Two overloads bypass datasets and query the
 * archive through a connection.
 */
#include "core/Options.h"

#include "core/DataModule.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <optional>

namespace {

// Built from the same BV_OPZIONI list as the Opzione enumeration, so an option's enum value is
// also its index here. colonnaOpzione relies on that.
constexpr VoceOpzione kCatalogo[] = {
#define BV_VOCE(nome, tipo) {Opzione::nome, #nome, TipoOpzione::tipo},
    BV_OPZIONI(BV_VOCE)
#undef BV_VOCE
};

// May return null, when no dataset is given and the data module does not exist; both callers test
// for it.
bv::Dataset* sorgente(bv::Dataset* opzioni)
{
    if (opzioni) return opzioni;
    return form_DB ? form_DB->TableOpzioni : nullptr;
}

// The field of the options row; nullopt when there is no row to read.
std::optional<bv::Field> campo(Opzione o, bv::Dataset* opzioni)
{
    bv::Dataset* ds = sorgente(opzioni);
    if (!ds || !ds->isActive() || ds->isEmpty()) return std::nullopt;
    return ds->fieldByName(colonnaOpzione(o));
}

void scrivi(Opzione o, const QVariant& v, bv::Dataset* opzioni)
{
    bv::Dataset* ds = sorgente(opzioni);
    // The row ships with the archive; writing must not create one.
    if (!ds || !ds->isActive() || ds->isEmpty()) throw bv::DbError(QStringLiteral("Manca la riga delle opzioni."));
    // A dataset already being edited is not refreshed, which would endanger its pending changes;
    // the post below then stores those along with this option.
    if (ds->state() == bv::Dataset::State::Browse) {
        // One option is set over the row as stored now, not as this workstation read it earlier.
        ds->resync();
        ds->edit();
    }
    ds->fieldByName(colonnaOpzione(o)).setValue(v);
    ds->post();
}

}  // namespace

std::span<const VoceOpzione> catalogoOpzioni()
{
    return kCatalogo;
}

QString colonnaOpzione(Opzione o)
{
    return QString::fromLatin1(kCatalogo[static_cast<int>(o)].colonna);
}

bool opzioneBool(OpzSiNo k, bv::Dataset* opzioni)
{
    const auto f = campo(k.opzione, opzioni);
    return f && f->asBoolean();
}

int opzioneInt(OpzIntero k, bv::Dataset* opzioni)
{
    const auto f = campo(k.opzione, opzioni);
    return f ? f->asInteger() : 0;
}

int opzioneInt(OpzChiave k, bv::Dataset* opzioni)
{
    const auto f = campo(k.opzione, opzioni);
    return f ? f->asInteger() : 0;
}

double opzioneFloat(OpzNumero k, bv::Dataset* opzioni)
{
    const auto f = campo(k.opzione, opzioni);
    return f ? f->asFloat() : 0.0;
}

QString opzioneText(OpzTesto k, bv::Dataset* opzioni)
{
    const auto f = campo(k.opzione, opzioni);
    return f ? f->asString() : QString();
}

QVariant valoreOpzione(Opzione o, bv::Dataset* opzioni)
{
    const auto f = campo(o, opzioni);
    return f ? f->value() : QVariant();
}

// Takes the row with the lowest Id.
QVariant valoreOpzione(Opzione o, bv::Connection& c)
{
    // The column comes from the catalogue, never from outside.
    return c.scalar(QStringLiteral("select \"%1\" from opzioni order by Id limit 1").arg(colonnaOpzione(o)));
}

// Null converts to 0 and so reads as false; any other whole number than 0 is true.
bool opzioneBool(OpzSiNo k, bv::Connection& c)
{
    return valoreOpzione(k.opzione, c).toInt() != 0;
}

void impostaOpzione(OpzSiNo k, bool v, bv::Dataset* opzioni)
{
    scrivi(k.opzione, v, opzioni);
}

void impostaOpzione(OpzIntero k, int v, bv::Dataset* opzioni)
{
    scrivi(k.opzione, v, opzioni);
}

void impostaOpzione(OpzNumero k, double v, bv::Dataset* opzioni)
{
    scrivi(k.opzione, v, opzioni);
}

void impostaOpzione(OpzTesto k, const QString& v, bv::Dataset* opzioni)
{
    scrivi(k.opzione, v, opzioni);
}

void impostaOpzione(OpzChiave k, const QVariant& id, bv::Dataset* opzioni)
{
    // Only null clears the option; a key of 0 is stored as 0.
    scrivi(k.opzione, id.isNull() ? QVariant() : QVariant(id.toLongLong()), opzioni);
}
