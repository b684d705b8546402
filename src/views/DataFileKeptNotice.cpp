/*
 * Holds one notice: a newer file replaces the path, dismissing only hides it.
 */
#include "DataFileKeptNotice.h"

namespace quenza {

void DataFileKeptNotice::dismiss()
{
    // A repeated dismissal emits no signal.
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}

void DataFileKeptNotice::fileKept(const QString &path)
{
    m_shown = true;
    m_path = path;
    emit changed();
}

} // namespace quenza
