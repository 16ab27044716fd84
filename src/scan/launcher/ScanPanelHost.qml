pragma ComponentBehavior: Bound
import Revez.Scan

// Loaded by ScanLauncher on the first scan: importing the scanner's module here, and
// nowhere that is read at start, keeps the camera's libraries out until then.
ScannerPanel { }
