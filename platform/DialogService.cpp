#include "DialogService.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace bv {

DialogService::~DialogService() = default;
Progress::~Progress() = default;

namespace {

class SilentProgress : public Progress {
public:
    void update(const QString&, int, int) override {}
};

// A program without windows (a tool, a second workstation started by a test) has nobody to ask: a
// message goes to standard error and every question takes its cancel.
class SenzaFinestre : public DialogService {
public:
    int message(const QString& text, const QString& caption, MsgIcon, int buttons) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return (buttons & ~mbOK) == 0 ? mbOK : mbCancel;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    QString openFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString folder(const QString&, const QString&) override { return {}; }
    std::optional<QColor> color(const QColor&) override { return std::nullopt; }
    // A choice nobody can make is told, as a message is, and declined.
    std::optional<int> choice(const QString& caption, const QString& prompt, const QStringList& items, int) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(prompt));
        for (const QString& item : items) std::fprintf(stderr, "  %s\n", qPrintable(item));
        return std::nullopt;
    }
    // A program without windows has no form to show; 0 is a dialog's "rejected".
    int showModal(QDialog&) override { return 0; }
    bool printer(QPrinter&) override { return false; }
};

DialogService* g_service = nullptr;
DialogService* g_predefinito = nullptr;

QString stripDot(const QString& ext)
{
    return ext.startsWith(u'.') ? ext.mid(1) : ext;
}

QStringList splitPatterns(const QString& text)
{
    static const QRegularExpression sep(QStringLiteral("[;,\\s]+"));
    return text.split(sep, Qt::SkipEmptyParts);
}

bool samePatterns(const QString& a, const QString& b)
{
    QStringList x = splitPatterns(a.toLower()), y = splitPatterns(b.toLower());
    x.sort();
    y.sort();
    return x == y;
}

}  // namespace

DialogService& dialogs()
{
    if (g_service) return *g_service;
    if (g_predefinito) return *g_predefinito;
    static SenzaFinestre senzaFinestre;
    return senzaFinestre;
}

void setDialogService(DialogService* s)
{
    g_service = s;
}

void setDefaultDialogService(DialogService* s)
{
    g_predefinito = s;
}

QString toQtFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    // Qt takes the patterns from the last parentheses of each entry: keep a description that already
    // lists the entry's patterns, else append them.
    static const QRegularExpression tail(QStringLiteral("\\(([^()]*)\\)$"));
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (desc.isEmpty() && patterns.isEmpty())
            continue;
        const auto m = tail.match(desc);
        if (m.hasMatch() && samePatterns(m.captured(1), patterns))
            out << desc;
        else
            out << (desc + QStringLiteral(" (") + splitPatterns(patterns).join(u' ') + u')').trimmed();
    }
    return out.join(QStringLiteral(";;"));
}

QString withDefaultExt(const QString& fileName, const QString& defaultExt)
{
    const QString ext = stripDot(defaultExt);
    if (fileName.isEmpty() || ext.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + ext;
}

std::unique_ptr<Progress> DialogService::progress(const QString&, std::function<void()>)
{
    return std::make_unique<SilentProgress>();
}

void messaggioAvviso(const QString& text)
{
    dialogs().message(text, QStringLiteral("Messaggio di avviso"), MsgIcon::Information, mbOK);
}

void messaggioErrore(const QString& text)
{
    dialogs().message(text, QStringLiteral("Messaggio di errore"), MsgIcon::Error, mbOK);
}

bool domanda(const QString& text, const QString& caption)
{
    return dialogs().message(text, caption, MsgIcon::Question, mbYes | mbNo) == mbYes;
}

}  // namespace bv
