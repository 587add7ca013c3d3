// A formula written in MathML from outside (the clipboard, a saved text box, the calculator), read by
// the program's MathML kit. Whatever the text says, the kit either refuses it, with no formula left, or
// takes it with a size, paints it and copies it to formulas of the same size that write the same text.
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlDocument.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t LargestFormulaInput = 64 * 1024;

void RequireFormula(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > LargestFormulaInput)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QtMmlDocument formula;
    QString error;
    int line = -1;
    int column = -1;
    if (!formula.SetContent(text, &error, &line, &column)) {
        RequireFormula(!error.isEmpty());
        RequireFormula(formula.RootNode() == nullptr);
        RequireFormula(formula.ToMathMLText().isEmpty());
        return 0;
    }
    const QSize extent = formula.Size();
    RequireFormula(extent.width() >= 0 && extent.height() >= 0);
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        formula.Paint(&painter, QPoint(1, 1));
    }
    // A copy writes its inferred rows as rows of their own; a copy of the copy writes the same.
    const QtMmlDocument copy(formula);
    RequireFormula(copy.Size() == extent);
    const QString written = copy.ToMathMLText();
    RequireFormula(formula.ToMathMLText().isEmpty() == written.isEmpty());
    QtMmlDocument again;
    again = copy;
    RequireFormula(again.ToMathMLText() == written);
    return 0;
}
