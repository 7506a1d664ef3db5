#pragma once
// Virtual-key codes of the keys the game reads. Letters and digits are their upper-case
// ASCII codes ('X' is 0x58).

constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_F1 = 0x70;
constexpr int VK_F10 = 0x79;
