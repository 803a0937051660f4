// What the chat screens and the advert bridge give the layers below them.
#pragma once

// Lets the chat client draw on the chat screens, and plugs in the advertising kit that the settings name.
void PlugChatAndAdverts();
