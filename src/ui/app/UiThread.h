#pragma once
// Running a piece of work on the user-interface thread from any thread.

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <type_traits>
#include <utility>

namespace krv31q::ui {

// Runs `work` on the thread of `owner` and returns its result. From another
// thread this waits until the user-interface thread has run it, so it must not
// be called while that thread waits for the caller.
template <typename Work>
auto RunOnUiThread(QObject& owner, Work&& work) -> std::invoke_result_t<Work&>
{
    if (QThread::currentThread() == owner.thread())
        return work();
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(&owner, [&work] { work(); }, Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(&owner, [&work, &result] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// Posts `work` to the thread of `owner` without waiting.
template <typename Work>
void PostToUiThread(QObject& owner, Work&& work)
{
    QMetaObject::invokeMethod(&owner, std::forward<Work>(work), Qt::QueuedConnection);
}

}  // namespace krv31q::ui
