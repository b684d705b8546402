#pragma once

#include <QJSEngine>
#include <QPointer>

namespace quenza {

// The one instance C++ made of a QML singleton type, handed to QML by the type's
// static create(). C++ keeps ownership: the engine must never delete it.
template <typename T>
class QmlInstance {
public:
    static void set(T *instance) { slot() = instance; }

    static T *forQml()
    {
        Q_ASSERT_X(slot(), "QmlInstance::forQml", "setQmlInstance must run before QML uses the type");
        QJSEngine::setObjectOwnership(slot().data(), QJSEngine::CppOwnership);
        return slot().data();
    }

private:
    static QPointer<T> &slot()
    {
        static QPointer<T> instance;
        return instance;
    }
};

} // namespace quenza
