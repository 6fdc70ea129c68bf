// The platform's own serializer on the other side of our save file. Compiled
// as the module VitrellBlocksGm so that its library record names the same
// module as the game's writer.
//
//   mono VitrellBlocksGm.exe write VALUES OUT    BinaryFormatter's bytes of the record
//   mono VitrellBlocksGm.exe cloud VALUES OUT    the whole memory-stream buffer
//   mono VitrellBlocksGm.exe read FILE           prints the record as VALUES text
//
// VALUES text is the one of vb-save-tool (see tools/save_tool.cpp).
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SaveModel
{
    public long saveTime;
}

[Serializable]
public class VitrellBlocksSave : SaveModel
{
    public int languageId = -1;
    public int soundState;
    public int highscore;
    public int maxLinesRemoved;
    public bool resendScoreOnSignIn;
    public bool tutorialShown;
    public int score;
    public int linesRemoved;
    public float levelTime;
    public int speedLevel;
    public int[] queueTetrominoData = new int[2];
    public int[] activeTetrominoData = new int[2];
    public int[,] gameField;
}

public static class SaveInterop
{
    static int[] Numbers(string text)
    {
        string[] parts = text.Split(',');
        int[] numbers = new int[parts.Length];
        for (int i = 0; i < parts.Length; i++) numbers[i] = int.Parse(parts[i], CultureInfo.InvariantCulture);
        return numbers;
    }

    static VitrellBlocksSave Parse(string path)
    {
        var v = new Dictionary<string, string>();
        foreach (string line in File.ReadAllLines(path))
        {
            int eq = line.IndexOf('=');
            if (eq >= 0) v[line.Substring(0, eq)] = line.Substring(eq + 1);
        }
        var r = new VitrellBlocksSave();
        r.languageId = int.Parse(v["languageId"]);
        r.soundState = int.Parse(v["soundState"]);
        r.highscore = int.Parse(v["highscore"]);
        r.maxLinesRemoved = int.Parse(v["maxLinesRemoved"]);
        r.resendScoreOnSignIn = v["resendScoreOnSignIn"] == "true";
        r.tutorialShown = v["tutorialShown"] == "true";
        r.score = int.Parse(v["score"]);
        r.linesRemoved = int.Parse(v["linesRemoved"]);
        uint bits = uint.Parse(v["levelTime"], NumberStyles.HexNumber);
        r.levelTime = BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
        r.speedLevel = int.Parse(v["speedLevel"]);
        r.queueTetrominoData = Numbers(v["queueTetrominoData"]);
        r.activeTetrominoData = Numbers(v["activeTetrominoData"]);
        string well = v["gameField"];
        if (well != "none")
        {
            int x = well.IndexOf('x'), colon = well.IndexOf(':');
            int rows = int.Parse(well.Substring(0, x)), cols = int.Parse(well.Substring(x + 1, colon - x - 1));
            int[] cells = Numbers(well.Substring(colon + 1));
            r.gameField = new int[rows, cols];
            for (int i = 0; i < rows; i++)
                for (int j = 0; j < cols; j++) r.gameField[i, j] = cells[i * cols + j];
        }
        r.saveTime = long.Parse(v["saveTime"]);
        return r;
    }

    static string Print(VitrellBlocksSave r)
    {
        var s = new StringBuilder();
        uint bits = BitConverter.ToUInt32(BitConverter.GetBytes(r.levelTime), 0);
        s.Append("languageId=").Append(r.languageId).Append('\n');
        s.Append("soundState=").Append(r.soundState).Append('\n');
        s.Append("highscore=").Append(r.highscore).Append('\n');
        s.Append("maxLinesRemoved=").Append(r.maxLinesRemoved).Append('\n');
        s.Append("resendScoreOnSignIn=").Append(r.resendScoreOnSignIn ? "true" : "false").Append('\n');
        s.Append("tutorialShown=").Append(r.tutorialShown ? "true" : "false").Append('\n');
        s.Append("score=").Append(r.score).Append('\n');
        s.Append("linesRemoved=").Append(r.linesRemoved).Append('\n');
        s.Append("levelTime=").Append(bits.ToString("x8")).Append('\n');
        s.Append("speedLevel=").Append(r.speedLevel).Append('\n');
        s.Append("queueTetrominoData=").Append(r.queueTetrominoData[0]).Append(',').Append(r.queueTetrominoData[1]).Append('\n');
        s.Append("activeTetrominoData=").Append(r.activeTetrominoData[0]).Append(',').Append(r.activeTetrominoData[1]).Append('\n');
        s.Append("gameField=");
        if (r.gameField == null)
        {
            s.Append("none");
        }
        else
        {
            int rows = r.gameField.GetLength(0), cols = r.gameField.GetLength(1);
            s.Append(rows).Append('x').Append(cols).Append(':');
            for (int i = 0; i < rows; i++)
                for (int j = 0; j < cols; j++) s.Append(i + j > 0 ? "," : "").Append(r.gameField[i, j]);
        }
        s.Append('\n').Append("saveTime=").Append(r.saveTime).Append('\n');
        return s.ToString();
    }

    public static int Main(string[] args)
    {
        CultureInfo.DefaultThreadCurrentCulture = CultureInfo.InvariantCulture;
        System.Threading.Thread.CurrentThread.CurrentCulture = CultureInfo.InvariantCulture;
        var formatter = new BinaryFormatter();
        if (args.Length == 2 && args[0] == "read")
        {
            using (var file = File.OpenRead(args[1]))
            {
                var record = (VitrellBlocksSave)formatter.Deserialize(file);
                Console.Out.Write(Print(record));
            }
            return 0;
        }
        if (args.Length == 3 && (args[0] == "write" || args[0] == "cloud"))
        {
            var stream = new MemoryStream();
            formatter.Serialize(stream, Parse(args[1]));
            byte[] bytes = args[0] == "cloud" ? stream.GetBuffer() : stream.ToArray();
            File.WriteAllBytes(args[2], bytes);
            return 0;
        }
        Console.Error.WriteLine("usage: write|cloud VALUES OUT | read FILE");
        return 2;
    }
}
