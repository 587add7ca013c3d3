#include "tests/support/PrintQString.h"

#include "CrossPlatform/properties/ui/browsers/ZPropertyNameLabel.h"

#include <QFont>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct Measured
{
    QSize mSize;
    QSize mMinimum;
};

Measured Of(const QLabel& label)
{
    return { label.sizeHint(), label.minimumSizeHint() };
}

// A name label and a plain label in the same state.
struct LabelPair
{
    LabelPair()
    {
        for (QLabel* label : { static_cast<QLabel*>(&mName), &mPlain })
            label->setTextFormat(Qt::PlainText);
    }
    template <typename Change> void Apply(Change change)
    {
        change(mName);
        change(mPlain);
    }
    void ExpectSameSizes(const char* what) const
    {
        const Measured name = Of(mName);
        const Measured plain = Of(mPlain);
        EXPECT_EQ(name.mSize, plain.mSize) << what;
        EXPECT_EQ(name.mMinimum, plain.mMinimum) << what;
    }
    ZPropertyNameLabel mName;
    QLabel mPlain;
};

// The sizes kept for one text and font never answer for another: each change is measured against a
// plain label, also when a second label of the same text but another font was measured before.
TEST(ZPropertyNameLabel, MeasuresAsAPlainLabelThroughEveryChange)
{
    QFont bold;
    bold.setBold(true);
    QFont large;
    large.setPointSize(large.pointSize() + 6);
    const QString names[] = { QStringLiteral("Show the graph"), QString(), QStringLiteral("a\tb"),
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), QStringLiteral("Two\nlines"),
        QStringLiteral("A rather long name that takes the width of a whole row of the panel") };

    // Empty before any text and empty after one: two labels with the same empty text and font.
    LabelPair unnamed;
    unnamed.ExpectSameSizes("never named");
    LabelPair pair;
    LabelPair other;
    for (const QString& name : names) {
        pair.Apply([&](QLabel& label) { label.setText(name); });
        pair.ExpectSameSizes("text");
        other.Apply([&](QLabel& label) {
            label.setText(name);
            label.setFont(bold);
        });
        other.ExpectSameSizes("bold");
        pair.Apply([&](QLabel& label) { label.setFont(large); });
        pair.ExpectSameSizes("large");
        pair.Apply([&](QLabel& label) { label.setFont(QFont()); });
        pair.ExpectSameSizes("font again");
        pair.Apply([&](QLabel& label) { label.setAlignment(Qt::AlignRight | Qt::AlignVCenter); });
        pair.ExpectSameSizes("aligned");
        pair.Apply([&](QLabel& label) { label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); });
    }

    // States whose sizes follow more than text and font are measured afresh.
    pair.Apply([&](QLabel& label) { label.setText(names[5]); });
    pair.Apply([&](QLabel& label) { label.setMargin(5); });
    pair.ExpectSameSizes("margin");
    pair.Apply([&](QLabel& label) {
        label.setMargin(0);
        label.setWordWrap(true);
    });
    pair.ExpectSameSizes("word wrap");
    pair.Apply([&](QLabel& label) {
        label.setWordWrap(false);
        label.setIndent(12);
    });
    pair.ExpectSameSizes("indent");
    pair.Apply([&](QLabel& label) {
        label.setIndent(-1);
        label.setTextFormat(Qt::RichText);
        label.setText(QStringLiteral("<b>Bold</b> name"));
    });
    pair.ExpectSameSizes("rich text");
    pair.Apply([&](QLabel& label) {
        label.setTextFormat(Qt::PlainText);
        label.setStyleSheet(QStringLiteral("font-size: 20pt; padding: 3px;"));
    });
    pair.ExpectSameSizes("style sheet");
}

} // namespace
