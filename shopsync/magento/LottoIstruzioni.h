#pragma once
#include "shopsync/shell/RigheMultiple.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace shopsync::magento {

// The rows an article's turn gives one multi-row statement ("<inizio> VALUES (…),(…) <coda>"),
// before they join the batch.
class Righe {
public:
    Righe(QString inizio, int colonne, QString coda = {}) : m_inizio(std::move(inizio)), m_coda(std::move(coda)), m_colonne(colonne) {}
    void aggiungi(const QVariantList& riga) { m_righe.push_back(riga); }
    bool vuota() const { return m_righe.empty(); }

private:
    friend class LottoIstruzioni;
    QString m_inizio, m_coda;
    int m_colonne;
    std::vector<QVariantList> m_righe;
};

// The statements of a batch of articles, in the order the shop must run them. The rows of one
// statement go in one multi-row statement whichever article gave them; a statement that must keep
// its place (a delete, an update) ends the run of rows: rows given after it go to statements after
// it. A statement over keys ("… IN (%1)") gathers the keys of its run and goes after the run's rows.
class LottoIstruzioni {
public:
    void righe(const Righe& r, const QString& fallimento);
    void istruzione(const QString& sql, const QVariantList& valori, const QString& fallimento);
    void aggiungi(IstruzioneMySql x);
    // `modello` with %1 where the keys go, each key `colonne` values ("(?,?)" when more than one).
    void perChiavi(const QString& modello, const QVariantList& chiave, const QString& fallimento);
    // What was given so far: a turn that gives nothing leaves it as it was.
    qsizetype date() const { return m_date; }
    // The statements in their order; the batch is empty again.
    std::vector<IstruzioneMySql> estrai();
    void svuota();

private:
    struct PerChiavi {
        QString modello, fallimento;
        int colonne;
        QVariantList valori;
        QSet<QString> chiavi;
    };
    void chiudi();

    std::vector<IstruzioneMySql> m_pronte;  // of the runs ended
    std::vector<std::pair<RigheMultiple, QString>> m_righe;
    QHash<QString, size_t> m_indiceRighe;
    std::vector<PerChiavi> m_perChiavi;
    QHash<QString, size_t> m_indicePerChiavi;
    qsizetype m_date = 0;
};

}  // namespace shopsync::magento
