// Writes a named fixture of the importers' tests: make_import_fixture KIND RECIPE OUT, or --list.
#include "tests/support/import/ImportFixtureRecipes.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

// Returns 0 on success, 2 for a wrong call or an unknown recipe, and 1 when the output can't be
// written, so a build script can tell them apart.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 2 && arguments.at(1) == QLatin1String("--list")) {
        for (const QString& kind : ImportFixtureRecipes::Kinds())
            for (const QString& recipe : ImportFixtureRecipes::Recipes(kind))
                std::printf("%s %s\n", qPrintable(kind), qPrintable(recipe));
        return 0;
    }
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: make_import_fixture KIND RECIPE OUT | --list\n");
        return 2;
    }
    const QByteArray bytes = ImportFixtureRecipes::Make(arguments.at(1), arguments.at(2));
    // An empty result is the one sign of an unknown kind or recipe, so no recipe can stand for an
    // empty file.
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "make_import_fixture: no recipe %s of kind %s\n", qPrintable(arguments.at(2)),
            qPrintable(arguments.at(1)));
        return 2;
    }
    // QSaveFile replaces the target only on commit; after a failed write an existing file keeps
    // its old content.
    QSaveFile out(arguments.at(3));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "make_import_fixture: cannot write %s\n", qPrintable(arguments.at(3)));
        return 1;
    }
    return 0;
}
