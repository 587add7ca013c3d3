#pragma once

// The measures of a journal print: the page, filled when printing begins, and the block in hand,
// filled for each snapshot before it is drawn. Device pixels of the printer.
struct JournalPrintLayout
{
    int mPageWidth = 0;
    int mPageHeight = 0;
    int mLineHeight = 0;
    int mDescent = 0;
    // Picture height and two lines: the date's base line.
    int mBaseHeight = 0;
    // Unused for an empty annotation.
    int mAnnotationHeight = 0;
};
