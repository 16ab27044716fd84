#include "MainMenu_view.h"
