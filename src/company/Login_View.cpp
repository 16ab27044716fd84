#include "Login_View.h"
