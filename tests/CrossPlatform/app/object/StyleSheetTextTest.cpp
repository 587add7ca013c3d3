#include "CrossPlatform/app/StyleSheetText.h"
#include "tests/support/PrintQString.h"

#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QString Scaled(QString sheet, double factor)
{
    QTextStream stream(&sheet);
    return ScaleStyleSheetFontSizes(stream, factor);
}

} // namespace

TEST(StyleSheetText, FontSizesScaleByTheLanguagesFactor)
{
    const struct
    {
        const char* line;
        double factor;
        const char* expected;
    } cases[] = {
        { "    font-size: 12px;", 1.5, "    font-size: 18px;" },
        { "    font-size: 13px;", 1.333, "    font-size: 17px;" },
        { "    font-size: 10pt;", 1.5, "    font-size: 15pt;" },
        // Every occurrence of the number in the line follows it.
        { "QLabel#c12 { font-size: 12px;", 1.5, "QLabel#c18 { font-size: 18px;" },
        // The size is read at the end of its line only: one declaration a line.
        { "QLabel { font-size: 12px; }", 1.5, "QLabel { font-size: 12px; }" },
        { "QLabel { color: #121212; }", 1.5, "QLabel { color: #121212; }" },
        { "    font-size: large;", 1.5, "    font-size: large;" },
        { "font-size:", 1.5, "font-size:" },
        // A size that no int holds once scaled leaves its line alone.
        { "    font-size: 2000000000px;", 1.5, "    font-size: 2000000000px;" },
        { "    font-size: 99999999999px;", 1.5, "    font-size: 99999999999px;" },
    };
    for (const auto& c : cases) {
        const QString expected = QLatin1String(c.expected) + QStringLiteral("\n\n");
        EXPECT_EQ(Scaled(QLatin1String(c.line), c.factor), expected) << c.line;
    }
    EXPECT_EQ(Scaled(QStringLiteral("QMenu {\n    font-size: 10px;\n}\n"), 1.5),
        QStringLiteral("QMenu {\n    font-size: 15px;\n}\n\n"));
}

TEST(StyleSheetText, LayoutDirectionAdjustsTheSheet)
{
    const QString sheet
        = QStringLiteral("QToolBar { border: 0; }\n"
                         "/* lang=rtl,padding-left->padding-right,left->right,broken,*/\n"
                         "QPushButton { padding-left: 4px; text-align: left; }\n"
                         "QLabel { padding-left: 2px; }\n"
                         "/* lang=rtl,QCheckBox->QRadioButton*/ QCheckBox { margin-left: 1px; }");
    EXPECT_EQ(AdjustStyleSheetForLayout(sheet, Qt::LeftToRight),
        sheet
            + QStringLiteral("\nQMenu::item { padding: 3px 25px 3px 25px; border: 1px solid transparent; }"));

    // Only the block after each marker changes, and a name in the marker's comment stays as it is.
    EXPECT_EQ(AdjustStyleSheetForLayout(sheet, Qt::RightToLeft),
        QStringLiteral("QToolBar { border: 0; }\n"
                       "/* lang=rtl,padding-left->padding-right,left->right,broken,*/\n"
                       "QPushButton { padding-right: 4px; text-align: right; }\n"
                       "QLabel { padding-left: 2px; }\n"
                       "/* lang=rtl,QCheckBox->QRadioButton*/ QCheckBox { margin-left: 1px; }"));
    // A marker without its comment's end or without a block changes nothing.
    for (const QString& broken :
        { QStringLiteral("/* lang=rtl,a->b QLabel { a: 1; }"), QStringLiteral("/* lang=rtl,a->b */ QLabel") })
        EXPECT_EQ(AdjustStyleSheetForLayout(broken, Qt::RightToLeft), broken);
}
