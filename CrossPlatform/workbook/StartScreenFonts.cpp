/*
 * Looks up the fonts in the shared appearance at each call, so a font that a caller has stored
 * does not follow a later change of appearance. Where there is no appearance, the result is a
 * default-constructed QFont, which is the application's default font.
 */
#include "CrossPlatform/workbook/StartScreenFonts.h"

#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"

namespace StartScreenFonts {

QFont ButtonFont()
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    return appearance ? appearance->GetEntryButtonFont() : QFont();
}

QFont TextButtonFont()
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    // A display font of 10 points is thus asked for at 15.
    return appearance ? appearance->ScaledFont(appearance->GetDisplayFont(), 1.5) : QFont();
}

QFont CaptionFont()
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    return appearance ? appearance->GetStartScreenItemFont() : QFont();
}

QFont TitleFont()
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    return appearance ? appearance->GetStartScreenTitleFont() : QFont();
}

QFont ListFont()
{
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    return appearance ? appearance->GetStartScreenNoteFont() : QFont();
}

} // namespace StartScreenFonts
