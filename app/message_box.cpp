// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/message_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "app/texts.h"

namespace simulator {

// Builds the box on a grid of two rows, icon and text above, the button below; OK ends the dialog
// as accepted.
TMessageBox::TMessageBox(QWidget* parent, const QString& caption, Icon icon, const QString& text)
    : QDialog(parent) {
    setWindowTitle(caption);
    auto* grid = new QGridLayout(this);
    // A fixed size, the layout's own: the box is as wide as its longest line.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2);

    if (icon == Icon::kInformation) {
        auto* picture = new QLabel(this);
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()
                               ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                               .pixmap(QSize(side, side)));
        picture->setAlignment(Qt::AlignTop);
        grid->addWidget(picture, 0, 0);
    }

    // Each carriage return becomes one line feed, so "a\rb" stands on two lines.
    text_ = new QLabel(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    text_->setObjectName(QStringLiteral("text"));
    // As plain text, a message holding angle brackets is shown as written, never read as HTML.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(false);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The text keeps column 1 even without an icon; column 0 is then empty.
    grid->addWidget(text_, 0, 1);

    auto* ok = new QPushButton(texts::kOk, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    // Spans both columns, so the button is centred under the whole box and not under the text
    // alone.
    grid->addLayout(buttons, 1, 0, 1, 2);

    ok->setFocus();
    adjustSize();
}

}  // namespace simulator
