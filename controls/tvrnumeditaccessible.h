#ifndef CONTROLS_TVRNUMEDITACCESSIBLE_H
#define CONTROLS_TVRNUMEDITACCESSIBLE_H

#include "support/accessibletextsegment.h"

#include <QAccessibleWidget>

class TVrNumEdit;

// What assistive technology sees of the rating box: an editable text whose edits go through
// the box as pastes do. Qt's own interface for a line edit sets the whole text directly,
// past the length limit and the box's history. Every offset a client gives is taken as it
// may come, any int, and every question about the text is answered at once.
class TVrNumEditAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    explicit TVrNumEditAccessible(TVrNumEdit *edit);

    // Makes Qt use this interface for every rating box; safe to call more than once.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString &text) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    TVrNumEdit *edit() const;
    int inText(int offset) const;
    void replaceLater(int startOffset, int endOffset, const QString &text);
    QString readableText() const;
    QString segment(int offset, QAccessible::TextBoundaryType boundaryType,
                    AccessibleTextSegment::Place place, int *startOffset, int *endOffset) const;
};

#endif // CONTROLS_TVRNUMEDITACCESSIBLE_H
