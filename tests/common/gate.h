#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A gate one thread opens and others wait at: a test holds its work at a step until
// the window (or another thread) has done what the test waits for, instead of
// sleeping and hoping. Waiting has a generous deadline, so a broken run fails the
// test instead of hanging it.
class Gate {
public:
    static constexpr std::chrono::seconds kPatience{60};

    void open()
    {
        {
            std::lock_guard guard(m_lock);
            m_open = true;
        }
        m_opened.notify_all();
    }
    bool isOpen()
    {
        std::lock_guard guard(m_lock);
        return m_open;
    }
    // Waits until the gate is open; false when the deadline passed first.
    bool wait(std::chrono::milliseconds patience = kPatience)
    {
        std::unique_lock guard(m_lock);
        return m_opened.wait_for(guard, patience, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_open = false;
};
