#pragma once

// The two colours of the informer's messages.
enum class InformerColor { Yellow = 0, Green = 1 };
