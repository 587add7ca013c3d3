#pragma once
#include <QIcon>
#include <QString>
#include <QVariant>

// One named look of a view-model action; only the fields whose flag is set are applied.
struct ViewModelActionState
{
    bool mHasIcon = false;
    QIcon mIcon;
    bool mHasText = false;
    QString mText;
    bool mHasToolTip = false;
    QString mToolTip;
    bool mHasEnabled = false;
    bool mEnabled = false;
    bool mHasVisible = false;
    bool mVisible = false;
    bool mHasChecked = false;
    bool mChecked = false;
    bool mHasTag = false;
    QVariant mTag;
};
