#pragma once
#include "platform/DialogService.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A dialog service that plays answers queued by the test, in order. It installs itself while it
// lives; an unscripted call, or one of another kind than the next expectation, fails the test and
// gets the cancel answer, and an expectation left unconsumed fails the test at destruction.
class ScriptedDialogs : public bv::DialogService {
public:
    struct Shown {
        QString caption;
        QString text;
        bv::MsgIcon icon;
        int buttons;
    };

    // A progress window: its caption, every text it showed, and whether it is still open.
    struct ShownProgress {
        QString caption;
        QStringList texts;
        bool open = true;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // `mentre`, when given, runs while the message is shown, as what the user waits for before answering.
    void expectMessage(const QString& textContains, int answer = bv::mbOK, std::function<void()> mentre = {});
    void expectInput(std::optional<QString> answer);
    void expectOpenFile(const QString& path);
    // `mentre`, when given, runs while the dialog is open, before the file is chosen.
    void expectSaveFile(const QString& path, std::function<void()> mentre = {});
    void expectFolder(const QString& path);
    void expectColor(std::optional<QColor> answer);
    // The index answered (nullopt: cancelled); with `items`, the items offered must be those.
    void expectChoice(std::optional<int> answer, const QStringList& items = {});
    // The form is shown (not modally) while the action runs and hidden after; the action's
    // return value is the form's result code.
    void expectModal(std::function<int(QDialog&)> action);
    // The print dialog: the action sees the printer offered, may change it as the user would, and
    // returns whether the user pressed "Stampa".
    void expectPrinter(std::function<bool(QPrinter&)> action);

    // The next progress window is cancelled, as a user pressing "Annulla", once it shows a text
    // containing this. Progress windows need no script otherwise.
    void cancelProgressAt(const QString& textContains) { m_cancelAt = textContains; }
    const std::vector<std::shared_ptr<ShownProgress>>& progresses() const { return m_progresses; }

    // Every message shown, scripted or not.
    const std::vector<Shown>& messages() const { return m_messages; }
    bool done() const { return m_script.empty(); }

    int message(const QString& text, const QString& caption, bv::MsgIcon icon, int buttons) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value,
                                 bool password = false) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter,
                     const QString& defaultExt = {}) override;
    QString saveFile(const QString& caption, const QString& dir, const QString& filter,
                     const QString& defaultExt = {}, const QString& fileName = {}) override;
    QString folder(const QString& caption, const QString& dir) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<int> choice(const QString& caption, const QString& prompt, const QStringList& items,
                              int current = 0) override;
    int showModal(QDialog& form) override;
    bool printer(QPrinter& printer) override;
    std::unique_ptr<bv::Progress> progress(const QString& caption, std::function<void()> cancel) override;

    // A form or a printer is answered only where the tests link the widgets (tests/main.cpp calls this);
    // in the rules' tests one asked for is a fault of the rule.
    static void usaFinestre();

private:
    static int modaleConFinestre(ScriptedDialogs& d, QDialog& form);
    static bool stampanteConFinestre(ScriptedDialogs& d, QPrinter& printer);
    static inline int (*s_modale)(ScriptedDialogs&, QDialog&) = nullptr;
    static inline bool (*s_stampante)(ScriptedDialogs&, QPrinter&) = nullptr;
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Color, Modal, Choice, Printer };
    struct Step {
        Kind kind;
        QString text{};  // message: the part of the text expected; file kinds: the answer
        int answer = 0;
        std::optional<QString> inputAnswer{};
        std::optional<QColor> colorAnswer{};
        std::optional<int> choiceAnswer{};
        QStringList items{};
        std::function<int(QDialog&)> action{};
        std::function<bool(QPrinter&)> printerAction{};
        std::function<void()> mentre{};
    };
    // The next step when it is of this kind; otherwise reports the call and returns nullopt.
    std::optional<Step> take(Kind kind, const QString& call);

    std::deque<Step> m_script;
    std::vector<Shown> m_messages;
    std::vector<std::shared_ptr<ShownProgress>> m_progresses;
    QString m_cancelAt;
    bv::DialogService* m_previous;
};
