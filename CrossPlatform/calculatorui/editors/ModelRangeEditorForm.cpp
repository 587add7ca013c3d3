/*
 * Builds the dialog's widgets from top to bottom into one vertical layout: the bounds, the two
 * step choices, the hint, the format line and the buttons. Each widget is a child of the dialog
 * and each row layout passes to the vertical layout, so Qt deletes them all with the dialog. Texts
 * and name-based slot connections come last, because they need the finished widgets.
 */
#include "CrossPlatform/calculatorui/editors/ModelRangeEditorForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QHBoxLayout* NewRowLayout(const char* name)
{
    // Created without a parent; it gets its owner when setupUi adds it to the vertical layout.
    auto* layout = new QHBoxLayout();
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

void AddTrailingSpacer(QHBoxLayout* layout)
{
    // Takes up spare width at the end of a row. The layout owns the item.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

template <typename W> W* NewChild(QDialog* dialog, const char* name)
{
    auto* widget = new W(dialog);
    // ModelRangeDialog::SetUp finds the radio buttons by these names, so renaming one here breaks
    // its lookup there.
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

void Ui::ModelRangeEditor::setupUi(QDialog* dialog)
{
    // A name the caller has already given is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("ModelRangeEditor"));
    dialog->resize(448, 234);
    dialog->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));

    // Passing the dialog installs this as its layout, so the rows added below are laid out without
    // further calls.
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    AllRealNumbers = NewChild<QPushButton>(dialog, "AllRealNumbers");
    verticalLayout->addWidget(AllRealNumbers);

    rangeLayout = NewRowLayout("rangeLayout");
    startLabel = NewChild<QLabel>(dialog, "startLabel");
    startLabel->setMinimumWidth(30);
    startValue = NewChild<QLineEdit>(dialog, "startValue");
    endLabel = NewChild<QLabel>(dialog, "endLabel");
    endLabel->setMinimumWidth(30);
    endValue = NewChild<QLineEdit>(dialog, "endValue");
    rangeLayout->addWidget(startLabel);
    rangeLayout->addWidget(startValue);
    rangeLayout->addWidget(endLabel);
    rangeLayout->addWidget(endValue);
    AddTrailingSpacer(rangeLayout);
    verticalLayout->addLayout(rangeLayout);

    stepCountLayout = NewRowLayout("stepCountLayout");
    radio_count = NewChild<QRadioButton>(dialog, "radio_count");
    radio_count->setMinimumWidth(80);
    // Makes the step count the starting choice. Radio buttons under one parent exclude each other,
    // so checking another one later clears this one.
    radio_count->setChecked(true);
    stepCount = NewChild<QLineEdit>(dialog, "stepCount");
    stepCount->setMinimumWidth(50);
    stepCountLayout->addWidget(radio_count);
    stepCountLayout->addWidget(stepCount);
    AddTrailingSpacer(stepCountLayout);
    verticalLayout->addLayout(stepCountLayout);

    stepSizeLayout = NewRowLayout("stepSizeLayout");
    radio_size = NewChild<QRadioButton>(dialog, "radio_size");
    radio_size->setMinimumWidth(80);
    stepSize = NewChild<QLineEdit>(dialog, "stepSize");
    stepSize->setMinimumWidth(50);
    stepSizeLayout->addWidget(radio_size);
    stepSizeLayout->addWidget(stepSize);
    AddTrailingSpacer(stepSizeLayout);
    verticalLayout->addLayout(stepSizeLayout);

    continuousLayout = NewRowLayout("continuousLayout");
    AddTrailingSpacer(continuousLayout);
    verticalLayout->addLayout(continuousLayout);

    hintLabel = NewChild<QLabel>(dialog, "hintLabel");
    // The hint changes with the mode; wrapping lets a long one grow downwards instead of widening
    // the dialog.
    hintLabel->setWordWrap(true);
    verticalLayout->addWidget(hintLabel);
    formatLabel = NewChild<QLabel>(dialog, "formatLabel");
    verticalLayout->addWidget(formatLabel);
    // Absorbs spare height, so the rows stay together at the top and the buttons at the bottom.
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    buttonLayout = NewRowLayout("buttonLayout");
    // Added before the button box, so it pushes the buttons to the far end of the row.
    buttonLayout->addItem(new QSpacerItem(148, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = NewChild<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonLayout->addWidget(buttonBox);
    verticalLayout->addLayout(buttonLayout);

    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The calls form a chain, each starting where the last one ended, so Tab goes from each choice
    // to its own field and then to the next choice.
    QWidget::setTabOrder(radio_count, stepCount);
    QWidget::setTabOrder(stepCount, radio_size);
    QWidget::setTabOrder(radio_size, stepSize);

    retranslateUi(dialog);
    // Matches slots by object name, so it must follow the naming of every widget.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui::ModelRangeEditor::retranslateUi(QDialog* dialog)
{
    // The first argument is the translation context under which these texts are looked up.
    // ModelRangeDialog::SetUp replaces the title and the bound and mode labels afterwards, so
    // calling retranslateUi again later would bring these texts back.
    const auto tr = [](const char* text) { return QCoreApplication::translate("ModelRangeEditor", text); };
    dialog->setWindowTitle(tr("Dialog"));
    AllRealNumbers->setText(tr("Set As All Real Numbers"));
    startLabel->setText(tr("Start:"));
    endLabel->setText(tr("End:"));
    radio_count->setText(tr("Step Count"));
    radio_size->setText(tr("Step Size"));
    hintLabel->setText(tr("Create Model Range"));
    formatLabel->setText(tr("Format"));
}
