#pragma once

#include "framework/core/xml/ISavable.h"

#include <QPair>
#include <QString>
#include <QUuid>
#include <cstdint>

// The plot symbol of a data set or run: shape (0 to 8, -1 none), size and colour word 0xAARRGGBB.
// New symbols come from one program-wide automatic sequence of shapes and listed colours, so that
// successive runs look different. The data sets of one run, which share its id in every measurement,
// share the run's symbol: the first one the run was given or read with.
// Threading: main thread only; the automatic sequence, the runs' symbols and the colour list have no
// lock.
class ZDataSymbol : public ISavable
{
public:
    static constexpr int32_t ShapeCount = 9;
    static constexpr int32_t NoShape = -1;
    static constexpr int32_t DefaultSize = 64;
    // Where a saved symbol keeps its colour: the attribute, or the child element of older files.
    static const QString RGBColorAttribute;
    static const QString ColorElement;

    // Shape 6 with the last colour of the list; does not advance the sequence.
    ZDataSymbol();
    ZDataSymbol(const ZDataSymbol&) = default;
    ZDataSymbol& operator=(const ZDataSymbol&) = default;
    ~ZDataSymbol() override = default;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // Advances the automatic symbol and answers a copy of it.
    static ZDataSymbol NextAutomatic();
    static int32_t NextAutomaticShape();
    static uint32_t NextAutomaticColor();
    // The symbol of the run (or other data) of that id: the one it has, else the next automatic symbol
    // that no other run has, which becomes its own. A null id gets such a symbol and keeps none.
    static ZDataSymbol OfRun(const QUuid& id);
    static bool HasRunSymbol(const QUuid& id);
    // The run's symbol from now on, as a file gives it.
    static void SetRunSymbol(const QUuid& id, const ZDataSymbol& symbol);
    // Data of that id stands for every run (a measurement's row per run): it has the all-runs symbol, a
    // blue square that the sequence never hands out, through every reset and open.
    static void KeepAllRunsSymbol(const QUuid& id);
    static ZDataSymbol AllRunsSymbol();
    // The next automatic symbol gets shape 0 and the first colour; no run has a symbol.
    static void ResetAutomaticSequence();
    // (colour index, shape) of the automatic symbol.
    static QPair<int32_t, int32_t> GetAutomaticSequenceState();
    static void SetAutomaticSequenceState(const QPair<int32_t, int32_t>& state);
    // Fills the list with the program's 51 colours and rewinds the sequence; answers the last position.
    static int32_t InitAutomaticColors();
    static const ZDataSymbol& NoSymbol();
    // The symbol every new index measurement starts with: a default symbol made at start-up.
    static const ZDataSymbol& DefaultSymbol();

    void NextShape();
    void SetColor(uint32_t color);
    void SetShape(int32_t shape);
    void Set(int32_t shape, int32_t size, uint32_t color);

    int32_t GetShape() const { return mShape; }
    int32_t GetSize() const { return mSize; }
    uint32_t GetColor() const { return mColor; }
    int32_t GetColorIndex() const { return mColorIndex; }

    // Shape and colour only.
    bool operator!=(const ZDataSymbol& other) const;
    bool operator==(const ZDataSymbol& other) const { return !(*this != other); }

private:
    int32_t mShape = 6;
    int32_t mSize = DefaultSize;
    uint32_t mColor = 0;
    int32_t mColorIndex = -1;
    uint32_t mSecondColor = 0;
};
