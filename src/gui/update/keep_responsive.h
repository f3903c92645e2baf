#pragma once
// Blocking work of the update (the device check, the wait for the updater)
// runs on a worker thread while this thread keeps handling its events, so the
// windows repaint and timers fire. The caller decides what input it accepts
// meanwhile (a disabled dialog, a modal busy indicator).

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <future>
#include <type_traits>
#include <utility>

namespace sw::gui {

// Runs `work` on a worker thread and returns its result once it has finished,
// handling this thread's events meanwhile. An exception of `work` is rethrown
// here. `work` must not touch widgets.
template <class Work>
std::invoke_result_t<Work> runKeepingResponsive(Work&& work) {
    auto task = std::async(std::launch::async, std::forward<Work>(work));
    const auto done = [&task]() {
        return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    if (!done()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
            if (done()) loop.quit();
        });
        poll.start(10);
        loop.exec();
    }
    return task.get();
}

}  // namespace sw::gui
