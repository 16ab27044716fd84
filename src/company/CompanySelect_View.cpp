#include "CompanySelect_View.h"
