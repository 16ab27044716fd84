pragma ComponentBehavior: Bound
import QtQuick
import QtWebView
import Revez.Web

// The embedded web view: fills its holder, shows the page at `url` below the holder's bar
// (keep `_action_bar_height` equal to the bar's height) once started, and reports "done"
// and "fail". Hold it in the area below the bar: the page area takes its height from the
// component, so a component that also spans the bar runs the page off the screen's bottom.
//
//     TavroWebView {
//         id: popupTavroWebView
//         _action_bar_height: logic.action_bar_height
//         onDone: logic.webViewDoneHandler()
//         onFail: logic.webViewFailHandler()
//     }
//
// The web engine loads when the first one is made, not at start. A screen reader hears
// the page's title, or `name` (the menu row's) when the page has none: never its address,
// which carries the application secret.
TavroWebViewBase {
    id: root

    property string name: "Report"

    anchors.fill: parent

    nativeView: Component {
        WebView {
            id: webView
            objectName: "nativeWebView"
            Accessible.name: root.pageName(webView.title, webView.url, root.name)
            onLoadingChanged: (request) => {
                if (request.status === WebView.LoadStartedStatus)
                    root.pageStarted(webView)
                else if (request.status === WebView.LoadSucceededStatus)
                    root.pageLoaded(webView)
                // A load stopped that no one here stopped ends nowhere: a failure too.
                else if (request.status === WebView.LoadFailedStatus
                         || request.status === WebView.LoadStoppedStatus)
                    root.pageFailed(webView)
            }
        }
    }
}
