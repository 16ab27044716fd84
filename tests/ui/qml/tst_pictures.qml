import QtQuick
import QtTest

// Every picture the screens name is in the resources, decodes, and has the pixel size
// that keeps it crisp on a 480-dpi phone.
TestCase {
    id: testCase
    name: "Pictures"

    Component {
        id: imageComp
        Image { }
    }

    function test_picture_data() {
        return [
            { tag: "ts_logo", w: 600, h: 163 },
            { tag: "splash_logo1", w: 600, h: 600 },
            { tag: "splash_logo2", w: 600, h: 200 },
            { tag: "BtnSetting", w: 128, h: 128 },
            { tag: "BtnSetting_click", w: 128, h: 128 },
            { tag: "BtnBack", w: 128, h: 128 },
            { tag: "BtnBack_click", w: 128, h: 128 },
            { tag: "alert_red", w: 192, h: 192 },
            { tag: "alert_blue", w: 192, h: 192 },
            { tag: "IconLoadingBig", w: 320, h: 320 },
            { tag: "IconFolderGraph", w: 160, h: 160 },
            { tag: "IconGraph", w: 160, h: 160 },
            { tag: "IconFolder", w: 160, h: 160 },
            { tag: "IconFolderLink", w: 160, h: 160 },
            { tag: "IconFolderMessage", w: 160, h: 160 },
            { tag: "IconFolderWorkFlow", w: 160, h: 160 },
            { tag: "IconClockIn", w: 160, h: 160 },
            { tag: "IconFolderEnquiry", w: 160, h: 160 },
            { tag: "IconFolderBack", w: 160, h: 160 },
            { tag: "IconMessageOpen", w: 160, h: 160 },
            { tag: "IconMessageClose", w: 160, h: 160 },
            { tag: "tick", w: 160, h: 160 },
            { tag: "untick", w: 160, h: 160 },
            { tag: "row_separator", w: 640, h: 1 },
            { tag: "product_placeholder", w: 400, h: 400 }
        ]
    }

    function test_picture(data) {
        const img = createTemporaryObject(imageComp, testCase,
                                          { source: "qrc:/assets/images/" + data.tag + ".png" })
        tryCompare(img, "status", Image.Ready)
        compare(img.implicitWidth, data.w)
        compare(img.implicitHeight, data.h)
    }
}
