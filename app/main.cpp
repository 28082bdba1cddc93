#include "forms/Application.h"
#include "ui/Unit1.h"

int main() {
  TApplication Application;
  Application.Initialize();
  Application.CreateForm(Form1);
  return Application.Run();
}
