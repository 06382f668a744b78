#pragma once
#include <QWidget>

#include <functional>

class QToolButton;

namespace bv {

class Dataset;

// A record navigator: first / previous / next / last. A move stores a changed row first, with
// what the bound controls still hold.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(QWidget* parent = nullptr);
    void setDataSource(Dataset* ds) { m_ds = ds; }
    // Runs before each move; false keeps the record where it is.
    void setBeforeAction(std::function<bool()> check) { m_before = std::move(check); }

    QToolButton* nbFirst;
    QToolButton* nbPrior;
    QToolButton* nbNext;
    QToolButton* nbLast;

private:
    QToolButton* pulsante(const QString& name, const QString& text);
    void muovi(void (*passo)(Dataset&));
    Dataset* m_ds = nullptr;
    std::function<bool()> m_before;
};

}  // namespace bv
