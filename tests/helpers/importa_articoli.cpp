// Imports articles from a delimited file, as a workstation's "Importa" would: importa_articoli
// <archive> <count>. The file's lines are made here ("N<n>|Articolo importato <n>|"), so a test can
// ask for an import long enough to be stopped in its middle. Prints the articles inserted.
#include "Postazione.h"
#include "articles/ImportaArticoli.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 3, [&](bv::Connection& c) {
        QStringList righe;
        const int n = QByteArray(argv[2]).toInt();
        for (int i = 1; i <= n; ++i) righe << QStringLiteral("N%1|Articolo importato %1|").arg(i, 7, 10, QLatin1Char('0'));
        const EsitoImport e = ImportaArticoli(c, ImpostazioniImport{}, righe);
        std::printf("%d\n", e.inseriti);
        return 0;
    });
}
