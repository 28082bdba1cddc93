#pragma once

#include "forms/Layout.h"
#include "ui/Unit1.h"

extern const TFormLayout<TForm1> Form1Layout;
