#pragma once

#include <QtGlobal>

// A loopback port where nobody listens, held for as long as this lives: connections to
// it are refused, and no other program can take it meanwhile (a freed port can be taken
// by anyone before the test is done with it). The socket allows reusing the address, so a
// server of the test's own (QTcpServer does the same) can still listen on the port beside
// it: to play a server that comes up later.
class RefusingPort
{
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    // 0 when no port could be held.
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
};
