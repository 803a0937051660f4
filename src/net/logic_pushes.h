// What the client does with the messages that the logic server sends unasked.
#pragma once

class Socket_Tcp;

void RegistNotify(Socket_Tcp& net);
