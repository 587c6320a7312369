#pragma once

#include <functional>

namespace print {

// The one thread on which the program asks the print server. A question to a server can wait
// for a long time (a server that takes the connection and never answers), so none is asked on
// the interface thread: each runs here, in the order asked, and hands its answer back to the
// interface thread's event loop. The thread starts with the first question and ends with the
// application, which waits for it a bounded time.
class PrintServerThread
{
public:
    // Queues `question` for the print server's thread; it runs after those queued before it.
    static void ask(std::function<void()> question);
    // From a question: runs `answer` on the interface thread (the one that asked first), from its
    // event loop.
    static void answer(std::function<void()> answer);
    // True once the application ends: a question still waiting for the server gives up.
    static bool ending();
};

} // namespace print
