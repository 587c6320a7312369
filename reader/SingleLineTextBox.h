#pragma once

#include <QLineEdit>

// A single-line text box that shows the start of a text put into it: the caret goes to the
// first character, nothing selected, so that a text longer than the box is read from its
// beginning. Text the user types keeps the caret where the typing leaves it.
//
// QLineEdit::setText is not virtual, so the box follows its own signals rather than the call:
// any change of text that is not an edit puts the caret at the start, however the text was set.
// Setting the text the box holds already changes nothing but moves the caret to the end; a box
// without the focus therefore puts back at the start a caret that moves without a selection.
class SingleLineTextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit SingleLineTextBox(QWidget* parent = nullptr);

private:
    // Set by textEdited, which comes before the textChanged of the same edit.
    bool m_edited = false;
};
