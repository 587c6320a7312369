#include "reader/SingleLineTextBox.h"

#include <utility>

SingleLineTextBox::SingleLineTextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!std::exchange(m_edited, false))
            setCursorPosition(0);
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int nNew) {
        if (nNew != 0 && !hasFocus() && !hasSelectedText())
            setCursorPosition(0);
    });
}
