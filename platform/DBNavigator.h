#pragma once
#include <QWidget>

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

    QToolButton* nbFirst;
    QToolButton* nbPrior;
    QToolButton* nbNext;
    QToolButton* nbLast;

private:
    QToolButton* pulsante(const QString& name, const QString& text);
    void muovi(void (*passo)(Dataset&));
    Dataset* m_ds = nullptr;
};

}  // namespace bv
