#include "CrossPlatform/properties/ui/browsers/ZPropertyNameLabel.h"

#include <QHash>
#include <QPicture>

namespace {

// Everything a plain one-line label's sizes follow from, besides the state IsPlainName requires.
struct NameKey
{
    QString mText;
    QFont mFont;
    int mAlignment;
    int mDirection;
    int mDpiX;
    int mDpiY;

    bool operator==(const NameKey& other) const
    {
        return mText == other.mText && mAlignment == other.mAlignment && mDirection == other.mDirection
            && mDpiX == other.mDpiX && mDpiY == other.mDpiY && mFont == other.mFont;
    }
};

uint qHash(const NameKey& key, uint seed = 0)
{
    return ::qHash(key.mText, seed) ^ ::qHash(key.mFont, seed) ^ uint(key.mAlignment * 31 + key.mDpiY);
}

struct NameHints
{
    QSize mSize;
    QSize mMinimum;
};

// Names and fonts are few; the bound only keeps a program that shows ever new texts from growing.
constexpr int MaxKeptNames = 4096;

QHash<NameKey, NameHints>& KeptHints()
{
    // Never destroyed: fonts must not outlive the application object in the static clean-up.
    static auto* kept = new QHash<NameKey, NameHints>;
    return *kept;
}

} // namespace

ZPropertyNameLabel::ZPropertyNameLabel(QWidget* parent)
    : QLabel(parent)
{
}

bool ZPropertyNameLabel::IsPlainName() const
{
    // An empty label measures as one character until a text has been set, and as nothing once one has
    // been cleared: the text alone does not tell which.
    return !text().isEmpty() && textFormat() == Qt::PlainText && !wordWrap() && margin() == 0
        && indent() == -1 && frameWidth() == 0 && contentsMargins().isNull() && minimumSize().isNull()
        && textInteractionFlags() == Qt::LinksAccessibleByMouse && pixmap(Qt::ReturnByValue).isNull()
        && picture(Qt::ReturnByValue).isNull() && !movie();
}

QSize ZPropertyNameLabel::Measured(bool minimum) const
{
    // A style sheet may give the label its font only now.
    ensurePolished();
    if (!IsPlainName())
        return minimum ? QLabel::minimumSizeHint() : QLabel::sizeHint();
    const NameKey key { text(), font(), int(alignment()), int(layoutDirection()), logicalDpiX(),
        logicalDpiY() };
    QHash<NameKey, NameHints>& kept = KeptHints();
    auto found = kept.constFind(key);
    if (found == kept.cend()) {
        if (kept.size() >= MaxKeptNames)
            kept.clear();
        found = kept.insert(key, { QLabel::sizeHint(), QLabel::minimumSizeHint() });
    }
    return minimum ? found->mMinimum : found->mSize;
}

QSize ZPropertyNameLabel::sizeHint() const
{
    return Measured(false);
}

QSize ZPropertyNameLabel::minimumSizeHint() const
{
    return Measured(true);
}
