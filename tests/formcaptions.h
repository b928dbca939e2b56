#ifndef TESTS_FORMCAPTIONS_H
#define TESTS_FORMCAPTIONS_H

#include "controls/trxlabel.h"
#include "ui/tform1.h"

#include <QStringList>

// The captions of the results for teams of two, three and five, in one line: "965 1117 1270".
inline QString captions(const TForm1 &form)
{
    QStringList shown;
    for (const TRxLabel *label : form.resultLabels())
        shown << label->text();
    return shown.join(u' ');
}

#endif // TESTS_FORMCAPTIONS_H
