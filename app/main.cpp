/*
 * Sets up the application and its one form, then runs it.
 */
#include "app/About.h"
#include "forms/Application.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv, TajnovecAbout);
  // Construction alone can end the run, before any form exists.
  if (Application.Terminated()) return Application.ExitStatus();
  Application.Initialize();
  Application.CreateForm(Form1);
  return Application.Run();
}
