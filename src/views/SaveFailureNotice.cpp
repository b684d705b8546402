#include "SaveFailureNotice.h"

namespace quenza {

void SaveFailureNotice::dismiss()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}

void SaveFailureNotice::saveFailed(const QString &reason)
{
    // Once: a failing disk fails every save, and the banner must not keep coming back.
    if (m_told)
        return;
    m_told = true;
    m_shown = true;
    m_reason = reason;
    emit changed();
}

void SaveFailureNotice::saveSucceeded()
{
    // Saving works again: nothing is at risk any more.
    dismiss();
}

} // namespace quenza
