#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

const char* kindName(int k)
{
    static const char* names[] = {"message", "input", "openFile", "saveFile", "folder", "color", "showModal", "choice", "printer"};
    return names[k];
}

class ScriptedProgress : public Progress {
public:
    ScriptedProgress(std::shared_ptr<ScriptedDialogs::ShownProgress> shown, std::function<void()> cancel, QString cancelAt)
        : m_shown(std::move(shown)), m_cancel(std::move(cancel)), m_cancelAt(std::move(cancelAt))
    {
    }
    ~ScriptedProgress() override { m_shown->open = false; }
    void update(const QString& text, int, int) override
    {
        m_shown->texts << text;
        if (!m_cancelAt.isEmpty() && text.contains(m_cancelAt) && m_cancel) {
            m_cancelAt.clear();
            m_cancel();
        }
    }

private:
    std::shared_ptr<ScriptedDialogs::ShownProgress> m_shown;
    std::function<void()> m_cancel;
    QString m_cancelAt;
};

}  // namespace

ScriptedDialogs::ScriptedDialogs() : m_previous(&dialogs())
{
    setDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogService(m_previous);
    for (const Step& s : m_script)
        ADD_FAILURE() << "ScriptedDialogs: expected " << kindName(int(s.kind)) << " never came"
                      << (s.kind == Kind::Message ? " (text containing \"" + s.text.toStdString() + "\")" : "");
}

void ScriptedDialogs::expectMessage(const QString& textContains, int answer, std::function<void()> mentre)
{
    m_script.push_back({.kind = Kind::Message, .text = textContains, .answer = answer, .mentre = std::move(mentre)});
}

void ScriptedDialogs::expectInput(std::optional<QString> answer)
{
    m_script.push_back({.kind = Kind::Input, .inputAnswer = std::move(answer)});
}

void ScriptedDialogs::expectOpenFile(const QString& path) { m_script.push_back({.kind = Kind::OpenFile, .text = path}); }
void ScriptedDialogs::expectSaveFile(const QString& path, std::function<void()> mentre)
{
    m_script.push_back({.kind = Kind::SaveFile, .text = path, .mentre = std::move(mentre)});
}
void ScriptedDialogs::expectFolder(const QString& path) { m_script.push_back({.kind = Kind::Folder, .text = path}); }

void ScriptedDialogs::expectColor(std::optional<QColor> answer)
{
    m_script.push_back({.kind = Kind::Color, .colorAnswer = answer});
}

void ScriptedDialogs::expectChoice(std::optional<int> answer, const QStringList& items)
{
    m_script.push_back({.kind = Kind::Choice, .choiceAnswer = answer, .items = items});
}

void ScriptedDialogs::expectModal(std::function<int(QDialog&)> action)
{
    m_script.push_back({.kind = Kind::Modal, .action = std::move(action)});
}

void ScriptedDialogs::expectPrinter(std::function<bool(QPrinter&)> action)
{
    m_script.push_back({.kind = Kind::Printer, .printerAction = std::move(action)});
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::take(Kind kind, const QString& call)
{
    if (m_script.empty()) {
        ADD_FAILURE() << "ScriptedDialogs: unscripted " << kindName(int(kind)) << ": " << call.toStdString();
        return std::nullopt;
    }
    if (m_script.front().kind != kind) {
        ADD_FAILURE() << "ScriptedDialogs: " << kindName(int(kind)) << " (" << call.toStdString() << ") while "
                      << kindName(int(m_script.front().kind)) << " was expected next";
        return std::nullopt;
    }
    Step s = std::move(m_script.front());
    m_script.pop_front();
    return s;
}

int ScriptedDialogs::message(const QString& text, const QString& caption, MsgIcon icon, int buttons)
{
    m_messages.push_back({caption, text, icon, buttons});
    const int cancel = (buttons & ~mbOK) == 0 ? mbOK : mbCancel;
    const auto s = take(Kind::Message, QStringLiteral("\"%1\" [%2]").arg(text, caption));
    if (!s)
        return cancel;
    if (!text.contains(s->text)) {
        ADD_FAILURE() << "ScriptedDialogs: message \"" << text.toStdString() << "\" while one containing \""
                      << s->text.toStdString() << "\" was expected";
        return cancel;
    }
    if (!(buttons & s->answer)) {
        ADD_FAILURE() << "ScriptedDialogs: answer " << s->answer << " is not a button of \"" << text.toStdString()
                      << "\" (buttons " << buttons << ")";
        return cancel;
    }
    if (s->mentre) s->mentre();
    return s->answer;
}

std::optional<QString> ScriptedDialogs::input(const QString& caption, const QString& prompt, const QString&, bool)
{
    const auto s = take(Kind::Input, QStringLiteral("\"%1\" [%2]").arg(prompt, caption));
    return s ? s->inputAnswer : std::nullopt;
}

std::optional<int> ScriptedDialogs::choice(const QString& caption, const QString& prompt, const QStringList& items,
                                           int)
{
    const auto s = take(Kind::Choice, QStringLiteral("\"%1\" [%2] %3").arg(prompt, caption, items.join(u'|')));
    if (!s) return std::nullopt;
    if (!s->items.isEmpty()) EXPECT_EQ(items, s->items) << "choice \"" << prompt.toStdString() << "\"";
    return s->choiceAnswer;
}

QString ScriptedDialogs::openFile(const QString& caption, const QString&, const QString&, const QString&)
{
    const auto s = take(Kind::OpenFile, caption);
    return s ? s->text : QString();
}

QString ScriptedDialogs::saveFile(const QString& caption, const QString&, const QString&, const QString&,
                                  const QString&)
{
    const auto s = take(Kind::SaveFile, caption);
    if (s && s->mentre) s->mentre();
    return s ? s->text : QString();
}

QString ScriptedDialogs::folder(const QString& caption, const QString&)
{
    const auto s = take(Kind::Folder, caption);
    return s ? s->text : QString();
}

std::optional<QColor> ScriptedDialogs::color(const QColor& initial)
{
    const auto s = take(Kind::Color, initial.name());
    return s ? s->colorAnswer : std::nullopt;
}

int ScriptedDialogs::showModal(QDialog& form)
{
    if (!s_modale) {
        ADD_FAILURE() << "a rule showed a form";
        return 0;
    }
    return s_modale(*this, form);
}

bool ScriptedDialogs::printer(QPrinter& printer)
{
    if (!s_stampante) {
        ADD_FAILURE() << "a rule asked for a printer";
        return false;
    }
    return s_stampante(*this, printer);
}

std::unique_ptr<Progress> ScriptedDialogs::progress(const QString& caption, std::function<void()> cancel)
{
    auto shown = std::make_shared<ShownProgress>();
    shown->caption = caption;
    m_progresses.push_back(shown);
    auto p = std::make_unique<ScriptedProgress>(shown, std::move(cancel), m_cancelAt);
    m_cancelAt.clear();
    return p;
}
