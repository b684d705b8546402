#include "views/window/CoveredContent.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>

namespace quenza {

namespace {

// What a screen reader sees of a CoveredContent: its accessible descendants while it is
// not covered, only the item kept in reach while it is.
class CoveredContentAccessible : public QAccessibleObject {
public:
    explicit CoveredContentAccessible(CoveredContent *content) : QAccessibleObject(content) {}

    QWindow *window() const override { return content()->window(); }

    QAccessibleInterface *parent() const override
    {
        QQuickItem *parentItem = content()->parentItem();
        QQuickWindow *window = content()->window();
        if (!parentItem || (window && parentItem == window->contentItem()))
            return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
        return QAccessible::queryAccessibleInterface(parentItem);
    }

    int childCount() const override { return int(shownChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> children = shownChildren();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(shownChildren().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QAccessibleInterface *> children = shownChildren();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (QAccessibleInterface *deeper = (*it)->childAt(x, y))
                return deeper;
            if (!(*it)->state().invisible && (*it)->rect().contains(x, y))
                return *it;
        }
        return nullptr;
    }

    // Its name and description, as its Accessible attachment gives them.
    QString text(QAccessible::Text which) const override
    {
        const QString property = which == QAccessible::Name ? QStringLiteral("Accessible.name")
            : which == QAccessible::Description             ? QStringLiteral("Accessible.description")
                                                            : QString();
        if (property.isEmpty())
            return {};
        return QQmlProperty(content(), property, qmlContext(content())).read().toString();
    }

    QRect rect() const override
    {
        if (!content()->window() || !content()->isVisible())
            return {};
        const QPointF topLeft = content()->mapToGlobal(QPointF(0, 0));
        return QRect(topLeft.toPoint(), content()->size().toSize());
    }

    QAccessible::Role role() const override { return QAccessible::Pane; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Covered, it stays shown (an empty pane): a reader that keeps the states it was
        // told would otherwise miss the kept item once it is there.
        state.invisible = !content()->isVisible() || !content()->window() || !content()->window()->isVisible();
        return state;
    }

private:
    CoveredContent *content() const { return static_cast<CoveredContent *>(object()); }

    // The kept item's interface while it is shown, null otherwise.
    QAccessibleInterface *kept() const
    {
        QQuickItem *item = content()->keptInReach();
        return item && item->isVisible() ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

    QList<QAccessibleInterface *> shownChildren() const
    {
        QList<QAccessibleInterface *> children;
        if (!content()->covered())
            collect(content(), children);
        else if (QAccessibleInterface *item = kept())
            children.append(item);
        return children;
    }
    // The accessible items nearest under `item`, as Qt Quick lists them: an item that is
    // not accessible (Qt Quick makes no interface for it) shows its children instead.
    static void collect(QQuickItem *item, QList<QAccessibleInterface *> &children)
    {
        const QList<QQuickItem *> items = item->childItems();
        for (QQuickItem *child : items) {
            if (QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(child))
                children.append(shown);
            else
                collect(child, children);
        }
    }
};

QAccessibleInterface *coveredContentInterface(const QString &, QObject *object)
{
    if (auto *content = qobject_cast<CoveredContent *>(object))
        return new CoveredContentAccessible(content);
    return nullptr;
}

} // namespace

CoveredContent::CoveredContent(QQuickItem *parent) : QQuickItem(parent)
{
    // Installed after Qt Quick's own, so asked first.
    static const bool installed = (QAccessible::installFactory(&coveredContentInterface), true);
    Q_UNUSED(installed);
}

void CoveredContent::setCovered(bool covered)
{
    if (m_covered == covered)
        return;
    m_covered = covered;
    tellScreenReaders();
    emit coveredChanged();
}

void CoveredContent::setKeptInReach(QQuickItem *item)
{
    if (m_keptInReach == item)
        return;
    m_keptInReach = item;
    if (m_covered)
        tellScreenReaders();
    emit keptInReachChanged();
}

void CoveredContent::tellScreenReaders()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
}

} // namespace quenza
