/*
 * Hands out plot symbols by stepping one shared automatic symbol through the shapes and the colour
 * list, and remembers which run got which. OfRun looks an id up first and draws from the sequence
 * only for a new one, skipping symbols that the taken counts show in use. The run table and those
 * counts describe the same symbols, so they change together in KeepRunSymbol and
 * ResetAutomaticSequence. The colour list starts with six entries and is replaced by
 * InitAutomaticColors.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QDomElement>
#include <QHash>
#include <QSet>
#include <QVector>

const QString ZDataSymbol::RGBColorAttribute = QStringLiteral("RGBColor");
const QString ZDataSymbol::ColorElement = QStringLiteral("Color");

namespace {
const QString ShapeAttribute = QStringLiteral("Shape");

// A function-local static exists from its first use, which gDefaultSymbol needs because its
// constructor reads the list before main.
QVector<uint32_t>& Colors()
{
    static QVector<uint32_t> colors;
    return colors;
}

void EnsureColors()
{
    if (Colors().isEmpty())
        Colors() = { 0xFF0000u, 0x00FF00u, 0x0000FFu, 0x00FFFFu, 0xFF00FFu, 0xFFFF00u };
}

ZDataSymbol& Automatic()
{
    static ZDataSymbol automatic;
    return automatic;
}

QHash<QUuid, ZDataSymbol>& RunSymbols()
{
    static QHash<QUuid, ZDataSymbol> symbols;
    return symbols;
}

QSet<QUuid>& AllRunsIds()
{
    static QSet<QUuid> ids;
    return ids;
}

// Shape n % 9 and colour n % 51 of the sequence's n-th symbol agree modulo 3: a square (1) in the third
// colour (2) never comes.
constexpr int32_t AllRunsShape = 1;
// Equals entry 2 of the list in InitAutomaticColors; moving that entry, or a list length not
// divisible by 3, would break the rule above.
constexpr uint32_t AllRunsColor = 0xFF0000FFu;

// How many runs hold each shape and colour: a new run's search for a free symbol asks it once a
// try, and a class of hundreds of runs (past every pairing) would otherwise scan them all each try.
QHash<quint64, int>& TakenSymbols()
{
    static QHash<quint64, int> taken;
    return taken;
}

quint64 SymbolKey(const ZDataSymbol& symbol)
{
    // The cast to quint32 keeps shape -1 from spreading its sign bits. Shape 2 with colour
    // 0xFF0000FF gives 0x00000002FF0000FF; size is left out, as in operator!=.
    return (quint64(quint32(symbol.GetShape())) << 32) | symbol.GetColor();
}

bool IsRunSymbol(const ZDataSymbol& symbol)
{
    return TakenSymbols().contains(SymbolKey(symbol));
}

void KeepRunSymbol(const QUuid& id, const ZDataSymbol& symbol)
{
    QHash<QUuid, ZDataSymbol>& symbols = RunSymbols();
    const auto found = symbols.find(id);
    if (found != symbols.end()) {
        // The old symbol's count has to drop before *found is overwritten, since its key is read
        // from there. A count of zero is erased because IsRunSymbol tests only whether the key is
        // present.
        const auto count = TakenSymbols().find(SymbolKey(*found));
        if (count != TakenSymbols().end() && --count.value() <= 0)
            TakenSymbols().erase(count);
        *found = symbol;
    } else {
        symbols.insert(id, symbol);
    }
    ++TakenSymbols()[SymbolKey(symbol)];
}

// Made before main, as the program's other constants, so that it keeps the colour of the start-up list.
const ZDataSymbol gDefaultSymbol;

int32_t WrapShape(int32_t shape)
{
    // 7 gives 8 and 8 gives 0. ShapeCount (9) and NoShape (-1) also give 0, so a rewound sequence
    // starts at the first shape.
    return shape + 1 > ZDataSymbol::ShapeCount - 1 ? 0 : shape + 1;
}
} // namespace

ZDataSymbol::ZDataSymbol()
{
    EnsureColors();
    mColorIndex = Colors().size() - 1;
    mColor = Colors().last();
}

// The colour is the last of the list at the first call, and comparisons include it; shape -1 alone
// is what marks a symbol as none.
const ZDataSymbol& ZDataSymbol::NoSymbol()
{
    static const ZDataSymbol none = [] {
        ZDataSymbol symbol;
        symbol.mShape = NoShape;
        return symbol;
    }();
    return none;
}

const ZDataSymbol& ZDataSymbol::DefaultSymbol()
{
    return gDefaultSymbol;
}

int32_t ZDataSymbol::NextAutomaticShape()
{
    ZDataSymbol& automatic = Automatic();
    automatic.mShape = WrapShape(automatic.mShape);
    return automatic.mShape;
}

uint32_t ZDataSymbol::NextAutomaticColor()
{
    EnsureColors();
    ZDataSymbol& automatic = Automatic();
    automatic.mColorIndex = automatic.mColorIndex + 1 >= Colors().size() ? 0 : automatic.mColorIndex + 1;
    automatic.mColor = Colors().at(automatic.mColorIndex);
    return automatic.mColor;
}

// Both parts step by one, so with 9 shapes and 51 colours the pairs recur after 153 symbols.
ZDataSymbol ZDataSymbol::NextAutomatic()
{
    NextAutomaticShape();
    NextAutomaticColor();
    return Automatic();
}

ZDataSymbol ZDataSymbol::OfRun(const QUuid& id)
{
    // Tested before the run table, so an id that already had a run symbol also switches to the
    // all-runs one.
    if (AllRunsIds().contains(id))
        return AllRunsSymbol();
    const auto found = RunSymbols().constFind(id);
    if (!id.isNull() && found != RunSymbols().constEnd())
        return *found;
    // Past every pairing of shape and colour the sequence repeats; a run then shares a symbol.
    EnsureColors();
    ZDataSymbol symbol = NextAutomatic();
    // With 51 colours this allows 459 further draws, enough to pass through the whole cycle; after
    // that the last draw is taken even if another run has it.
    for (int tries = ShapeCount * Colors().size(); tries > 0 && IsRunSymbol(symbol); --tries)
        symbol = NextAutomatic();
    if (!id.isNull())
        KeepRunSymbol(id, symbol);
    return symbol;
}

bool ZDataSymbol::HasRunSymbol(const QUuid& id)
{
    return RunSymbols().contains(id) || AllRunsIds().contains(id);
}

void ZDataSymbol::KeepAllRunsSymbol(const QUuid& id)
{
    AllRunsIds().insert(id);
}

ZDataSymbol ZDataSymbol::AllRunsSymbol()
{
    ZDataSymbol symbol;
    symbol.Set(AllRunsShape, DefaultSize, AllRunsColor);
    return symbol;
}

// Null and all-runs ids are ignored. Two runs may be given the same symbol; its count is then 2,
// and it stays taken until both have changed.
void ZDataSymbol::SetRunSymbol(const QUuid& id, const ZDataSymbol& symbol)
{
    if (!id.isNull() && !AllRunsIds().contains(id))
        KeepRunSymbol(id, symbol);
}

void ZDataSymbol::ResetAutomaticSequence()
{
    RunSymbols().clear();
    TakenSymbols().clear();
    EnsureColors();
    // One step before the start: the next draw wraps to shape 0 and colour 0. The colour word is
    // stale until then.
    Automatic().mShape = ShapeCount;
    Automatic().mColorIndex = Colors().size() - 1;
}

QPair<int32_t, int32_t> ZDataSymbol::GetAutomaticSequenceState()
{
    return qMakePair(Automatic().mColorIndex, Automatic().mShape);
}

void ZDataSymbol::SetAutomaticSequenceState(const QPair<int32_t, int32_t>& state)
{
    // The colour word is not restored, as the next draw reads it from the list. The index must be
    // at least -1; one at or past the list's end wraps to 0.
    Automatic().mColorIndex = state.first;
    Automatic().mShape = state.second;
}

// Runs keep the symbols they already have; only the list and the sequence position change. The
// answer is 50.
int32_t ZDataSymbol::InitAutomaticColors()
{
    Colors() = { 0xFF7F00FFu, 0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u, 0xFF00FFFFu, 0xFFFF00FFu, 0xFFFF7F00u,
        0xFFC84242u, 0xFF4242C8u, 0xFF42C842u, 0xFFC842C8u, 0xFF42C8C8u, 0xFFC88542u, 0xFF4285C8u,
        0xFFC84285u, 0xFF42C885u, 0xFF8542C8u, 0xFF85C842u, 0xFFC80000u, 0xFF0000C8u, 0xFF00C800u,
        0xFFC800C8u, 0xFF00C8C8u, 0xFFC86400u, 0xFF0064C8u, 0xFFC80064u, 0xFF00C864u, 0xFF6400C8u,
        0xFF64C800u, 0xFFB43C3Cu, 0xFF3C3CB4u, 0xFF3CB43Cu, 0xFFB43CB4u, 0xFF3CB4B4u, 0xFFB4783Cu,
        0xFF3C78B4u, 0xFFB43C78u, 0xFF3CB478u, 0xFF783CB4u, 0xFF78B43Cu, 0xFFB40000u, 0xFF0000B4u,
        0xFF00B400u, 0xFFB400B4u, 0xFF00B4B4u, 0xFFB45A00u, 0xFF005AB4u, 0xFFB4005Au, 0xFF00B45Au,
        0xFF5A00B4u, 0xFF5AB400u };
    Automatic().mColorIndex = Colors().size() - 1;
    Automatic().mShape = ShapeCount;
    return Automatic().mColorIndex;
}

void ZDataSymbol::NextShape()
{
    mShape = WrapShape(mShape);
}

void ZDataSymbol::SetColor(uint32_t color)
{
    if (color == mColor)
        return;
    mColor = color;
    // The colour no longer stands for a list position. Setting the same colour returns earlier and
    // keeps the index.
    mColorIndex = -1;
}

void ZDataSymbol::SetShape(int32_t shape)
{
    if (shape == mShape)
        return;
    mShape = shape;
    mColorIndex = -1;
}

void ZDataSymbol::Set(int32_t shape, int32_t size, uint32_t color)
{
    if (shape == mShape && size == mSize && color == mColor)
        return;
    mShape = shape;
    mSize = size;
    mColor = color;
    mColorIndex = -1;
}

bool ZDataSymbol::operator!=(const ZDataSymbol& other) const
{
    return !(mShape == other.mShape && mColor == other.mColor);
}

// Size is not written. The colour is stored as a decimal number: 0xFF0000FF becomes 4278190335.
void ZDataSymbol::Save(QDomElement& element)
{
    element.setAttribute(ShapeAttribute, mShape);
    element.setAttribute(RGBColorAttribute, mColor);
}

// Whatever the element lacks keeps its present value, and a child colour element wins over the
// attribute.
void ZDataSymbol::Load(QDomElement& element)
{
    if (element.hasAttribute(ShapeAttribute))
        mShape = element.attribute(ShapeAttribute).toInt();
    const QDomElement color = element.firstChildElement(ColorElement);
    if (!color.isNull()) {
        const auto part
            = [&](const char* name) { return uint32_t(color.attribute(QLatin1String(name)).toUInt()); };
        // Parts must be 0 to 255 or they spill into the next byte; a missing one counts as 0. A
        // 255, R 127, G 0, B 255 gives 0xFF7F00FF.
        mColor = part("B") + part("G") * 256u + part("R") * 65536u + part("A") * 16777216u;
    } else if (element.hasAttribute(RGBColorAttribute))
        mColor = element.attribute(RGBColorAttribute).toUInt();
}
