#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The named fixtures of the importers' tests, written with CompartmentWriter: by kind of file, then by
// recipe. Each importer adds its own kind or recipes here. Test code only.
namespace ImportFixtureRecipes {
QStringList Kinds();
QStringList Recipes(const QString& kind);
// The fixture's bytes; empty when the kind or the recipe is unknown.
QByteArray Make(const QString& kind, const QString& recipe);
} // namespace ImportFixtureRecipes
